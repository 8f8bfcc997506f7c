a = 'x' * 100000
b = 'x' * 99999 + 'y'
n = 0
for i in range(20000):
    if a < b:
        n = n + 1
print(n)
