program writeln;
uses integer, sysutils;
writeln('uebersetzt')
