var s1,s2,s3,s4,s5,s6,s7,s8,s9:string;
procedure doit(sin:string;var sout:string);
begin
sout:=match(sin,['err'],false,false,false);
end;
begin
writeln('@TMP@/s1.txt');
filetest('@TMP@/s1.txt','',@doit);
writeln('@TMP@/s2.txt');
filetest('@TMP@/s2.txt','',@doit);
end.
