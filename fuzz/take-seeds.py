#!/usr/bin/env python3
"""Writes seeds for the fuzz targets that read the service's pages, taken from
the local chat service: the three room-list readers (a theme page of each
kind), the spy's reception (a spy stream of each kind) and the search (the
people and room answers of UOL and BOL).

    fuzz/take-seeds.py [BUILD_FOLDER]     (default: build)

The spy and search targets read their first byte as a choice (kind; service
and mode) and bytes from 0x80 up as marker tokens, so their seeds carry the
choice first and the page in plain ASCII (accented letters lose their marks).
"""
import http.client
import os
import re
import socket
import subprocess
import sys
import time
import unicodedata

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SEEDS = os.path.join(ROOT, "fuzz", "seeds")


def ascii_text(data: bytes) -> bytes:
    text = unicodedata.normalize("NFKD", data.decode("cp1252", errors="replace"))
    return text.encode("ascii", errors="ignore")


def get(port, path):
    conn = http.client.HTTPConnection("127.0.0.1", port, timeout=20)
    conn.request("GET", path)
    return conn.getresponse().read()


def post(port, path, body):
    conn = http.client.HTTPConnection("127.0.0.1", port, timeout=20)
    conn.request("POST", path, body, {"Content-Type": "application/x-www-form-urlencoded"})
    return conn.getresponse().read()


def spy_stream(page_port, stream_port, node, seconds=4.0):
    page = get(page_port, "/spy.html?nodeid=%d" % node).decode("cp1252")
    token = re.search(r"'ro=([^']+)'", page).group(1)
    with socket.create_connection(("127.0.0.1", stream_port), timeout=20) as s:
        s.sendall(("GET /spy.html?ro=%s HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n" % token).encode())
        s.settimeout(0.5)
        data, end = b"", time.monotonic() + seconds
        while time.monotonic() < end:
            try:
                piece = s.recv(65536)
            except socket.timeout:
                continue
            if not piece:
                break
            data += piece
    return data


def write(target, name, data):
    folder = os.path.join(SEEDS, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)
    print("%s/%s: %d bytes" % (target, name, len(data)))


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build")
    service = subprocess.Popen([os.path.join(build, "bin", "zumbio-service"), "--port", "0", "--bots", "lively",
                                "--seed", "7"], stdout=subprocess.PIPE, text=True)
    try:
        ports = dict(field.split("=", 1) for field in service.stdout.readline().split()[2:])
        uol, bol, stream = int(ports["uol"]), int(ports["bol"]), int(ports["stream"])
        time.sleep(1.0)  # the bots take their seats

        write("room_list_uol_fuzz", "theme", get(uol, "/bytheme.html?nodeid=310101"))
        write("room_list_uol_fuzz", "subscribers-theme", get(uol, "/bytheme.html?nodeid=350101"))
        write("room_list_bol_fuzz", "theme", get(bol, "/batepapo/bytheme.html?nodeid=410101"))
        write("room_list_classic_fuzz", "theme", get(uol, "/bytheme.html?nodeid=360101"))

        for kind, name, port, node in ((0, "uol", uol, 554710), (1, "bol", bol, 354710), (2, "classic", uol, 454710)):
            write("spy_reception_fuzz", name, bytes([kind]) + ascii_text(spy_stream(port, stream, node)))

        searches = (
            (0, "uol-people", uol, "/bynick.html?match=like&mode=recursive", b"ni=a&oque=people"),
            (2, "uol-rooms", uol, "/byroom.html?type=both&match=like&mode=recursive", b"name=Paulo&oque=room"),
            (1, "bol-people", bol, "/bynick.html?nodeid=&type=both&match=like&mode=recursive", b"ni=a&oque=people"),
            (3, "bol-rooms", bol, "/byroom.html?type=both&match=like&mode=recursive", b"ni=Rio&name=Rio&oque=room"),
        )
        for choice, name, port, path, body in searches:
            write("search_fuzz", name, bytes([choice]) + ascii_text(post(port, path, body)))
    finally:
        service.terminate()
        service.wait()


if __name__ == "__main__":
    main()
