writeln('x')
