var s1,s2,s3,s4,s5,s6,s7,s8,s9:string;
procedure doit(sin:string;var sout:string);
begin
sout:=match(sin,['err'],false,false,true);
end;
begin
anchor(1);
writeln('@TMP@/s1.txt');
filetest('@TMP@/s1.txt','-',@doit,true);
writeln('@TMP@/s2.txt');
filetest('@TMP@/s2.txt','-',@doit,true);
end.
