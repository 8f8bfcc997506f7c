local function down(n)
  if n == 0 then return 0 end
  return down(n - 1) + 1
end
local s = 0
for i = 1, 10000 do s = s + down(100) end
print(s)
