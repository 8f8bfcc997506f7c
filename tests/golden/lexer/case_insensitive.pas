VAR MyVar: Integer;
BeGiN
  myvar := 3;
  MYVAR := myVar * 2;
  WriteLn(MyVar);
  WRITELN('Begin', ' ', mYvAr + 1)
eNd.
