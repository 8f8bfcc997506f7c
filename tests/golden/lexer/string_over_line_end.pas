writeln('abc
);
writeln('ok')
