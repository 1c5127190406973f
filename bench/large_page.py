# Writes a page of about MEGABYTES million bytes: a small head, then paragraphs
# of repeated words with CRLF line ends (the window benches load it).
#   python3 bench/large_page.py PATH MEGABYTES
import sys

path, megabytes = sys.argv[1], int(sys.argv[2])
words = "red shoes blue boots walking trail leather comfort sale price".split()
with open(path, "w", newline="") as out:
    out.write('<html>\r\n<head>\r\n<title>Large Page</title>\r\n'
              '<meta name="keywords" content="red shoes, boots, walking">\r\n</head>\r\n<body>\r\n')
    size, i = 0, 0
    while size < megabytes * 1_000_000:
        line = '<p class="x">%s %s %s <b>%d</b> %s</p>\r\n' % (
            words[i % 10], words[(i * 3) % 10], words[(i * 7) % 10], i % 1000, words[(i * 5) % 10])
        out.write(line)
        size += len(line)
        i += 1
    out.write('</body>\r\n</html>\r\n')
