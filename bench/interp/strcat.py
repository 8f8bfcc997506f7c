s = ''
for i in range(1000000):
    s = s + 'abc'
print(len(s))
