{ An input that cannot be read (a folder) is a fault, not an empty input:
  the output file is not replaced and no temporary file stays. }
begin
  substitutefile('adir', 'keep.txt', ['cat'], ['dog'], true);
  writeln('not reached')
end.
