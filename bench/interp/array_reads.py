a = [i % 100 for i in range(1000)]
s = 0
for i in range(1, 10000001):
    s = s + a[i % 1000]
print(s)
