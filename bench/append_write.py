import sys

def main():
    s = ''
    for i in range(1, 1000001):
        s = s + 'abc'
    print(len(s))
    folder = sys.argv[1] if len(sys.argv) > 1 else '.'
    with open(folder + '/append_write.txt', 'w', newline='\r\n') as f:
        for i in range(1, 1000001):
            f.write('line ' + str(i) + '\n')

main()
