local a = {}
for i = 0, 999 do a[i] = i % 100 end
local s = 0
for i = 1, 10000000 do s = s + a[i % 1000] end
print(s)
