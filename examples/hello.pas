writeln('Hallo, Welt');
