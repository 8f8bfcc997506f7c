begin
  writeln('aus bom.pas: ', length('äb'))
end.
