#!/bin/bash
# Pages per second and peak memory of `crawl` over a generated site of PAGES
# pages served by nginx on 127.0.0.1 (server and crawler on this machine).
# Usage: bench/crawl_site.sh CLI [PAGES] [FORMAT]
#   e.g. bench/crawl_site.sh build/bin/keyloom-cli 10000 text
# FORMAT is text (the default), jsonl or summary (--summary csv). KEEP=1 keeps the work folder
# (the generated site, the output and the messages) for a look afterwards.
set -euo pipefail
cli=$(realpath "$1")
pages=${2:-10000}
format=${3:-text}
nginx=/usr/sbin/nginx
[ -x "$nginx" ] || { echo "nginx is not installed"; exit 1; }
work=$(mktemp -d)
trap '[ -f "$work/nginx.pid" ] && kill "$(cat "$work/nginx.pid")" 2>/dev/null; [ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
chmod 755 "$work" # the workers read the site as another user
mkdir -p "$work/site"
# Each page links to the next five and to the home page, with a head and a few paragraphs of text.
python3 - "$work/site" "$pages" <<'PY'
import sys
root, count = sys.argv[1], int(sys.argv[2])
text = " ".join(["Oak chairs and pine tables, made to last for many long winters."] * 40)
for i in range(count):
    links = "".join(f'<li><a href="/p{j}.html">Page {j}</a></li>' for j in range(i + 1, min(i + 6, count)))
    name = "index.html" if i == 0 else f"p{i}.html"
    with open(f"{root}/{name}", "w") as page:
        page.write(f'<!DOCTYPE html>\n<html lang="en">\n<head>\n<meta charset="utf-8">\n'
                   f'<title>Page {i} of the generated site for the crawl benchmark</title>\n'
                   f'<meta name="description" content="Page {i} of a generated site: oak chairs and pine tables.">\n'
                   f'<link rel="canonical" href="/p{i}.html">\n</head>\n<body>\n<h1>Page {i}</h1>\n'
                   f'<nav><a href="/">Home</a></nav>\n<ul>{links}</ul>\n<p>{text}</p>\n</body>\n</html>\n')
PY
[ "$pages" -gt 1 ] && ln -s index.html "$work/site/p0.html"
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
cat > "$work/nginx.conf" <<CONF
daemon on;
master_process on;
worker_processes 2;
pid $work/nginx.pid;
error_log $work/error.log warn;
events { worker_connections 1024; }
http {
  access_log off;
  client_body_temp_path $work/body; proxy_temp_path $work/proxy; fastcgi_temp_path $work/fastcgi;
  uwsgi_temp_path $work/uwsgi; scgi_temp_path $work/scgi;
  types { text/html html; }
  gzip on;
  server { listen 127.0.0.1:$port; root $work/site; }
}
CONF
"$nginx" -p "$work" -c "$work/nginx.conf" -e "$work/error.log"
for _ in $(seq 1 100); do (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break; sleep 0.05; done
case $format in
  jsonl) options=(--format jsonl) ;;
  summary) options=(--summary csv) ;;
  *) options=() ;;
esac
export no_proxy=127.0.0.1
/usr/bin/time -o "$work/time" -f '%e %M' "$cli" crawl --ignore-robots --max-pages "$pages" "${options[@]}" \
  "http://127.0.0.1:$port/" > "$work/out" 2> "$work/err" || true
read -r seconds peak < "$work/time"
fetched=$(grep -c "^http://127.0.0.1:$port/.*: [0-9]* error" "$work/out" || true)
[ "$format" = summary ] && fetched=$(($(wc -l < "$work/out") - 1))
[ "$format" = jsonl ] && fetched=$(($(wc -l < "$work/out") - 1))
echo "pages: $fetched of $pages, format $format"
echo "seconds: $seconds"
awk -v p="$fetched" -v s="$seconds" 'BEGIN { printf "pages/s: %.0f\n", p / s }'
awk -v k="$peak" 'BEGIN { printf "peak RSS: %.1f MB\n", k / 1024 }'
tail -n 3 "$work/err"
