writeln('vor'); writeln('auch');  ? writeln('nie');
writeln('nie')
