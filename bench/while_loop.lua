local i, s = 0, 0
while i < 10000000 do
  i = i + 1
  s = (s + i) % 1000003
end
print(s)
