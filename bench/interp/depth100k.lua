local function down(n)
  if n == 0 then return 0 end
  return down(n - 1) + 1
end
local s = 0
for i = 1, 10 do s = s + down(100000) end
print(s)
