#!/usr/bin/python3
"""A development stand-in for the maker's web service, to try the content feed by hand.

It serves, from a folder (default: the sample folder next to this script):

  GET /offline-app/control            control.json   (the control feed: rules, notice, tests)
  GET /offline-app/latest             latest.json    (the version document)
  GET /offline-app/steno-audio/ID     {"url": "<this server>/audio/ID"} for a feed test whose
                                      `hasAudio` is true, 404 otherwise
  GET /audio/ID                       audio/ID.* from the folder when such a file exists (any of
                                      .mp3 .m4a .wav .ogg .opus .webm), else a generated WAV tone
  GET /download/NAME                  a short text standing in for the installer

"{base}" in control.json and latest.json is replaced by this server's own address, so a
download address or an audio address can point back here.

Start it and the application with the same address:

  /usr/bin/python3 tools/feedservice/serve.py --port 8765
  build/app/lekhora --feed-url http://127.0.0.1:8765

(or put {"feedUrl": "http://127.0.0.1:8765"} in service.json in the data folder).
Options: --delay SECONDS holds every answer back (a delay over 8 s makes the application give
up, as with a dead service); --status CODE answers every feed request with that status.
"""

import argparse
import http.server
import json
import math
import re
import struct
import sys
import time
from pathlib import Path

TEST_ID = re.compile(r"^[0-9A-Fa-f-]{36}$")
AUDIO_TYPES = {
    ".mp3": "audio/mpeg",
    ".m4a": "audio/mp4",
    ".wav": "audio/wav",
    ".ogg": "audio/ogg",
    ".opus": "audio/ogg",
    ".webm": "audio/webm",
}


def tone_wav(seconds=4.0, rate=16000, frequency=440.0):
    """A quiet sine tone as 16-bit mono PCM WAV: enough to hear that the audio arrived."""
    frames = int(seconds * rate)
    samples = bytearray()
    for n in range(frames):
        envelope = min(1.0, n / 800, (frames - n) / 800)
        value = int(6000 * envelope * math.sin(2 * math.pi * frequency * n / rate))
        samples += struct.pack("<h", value)
    header = b"RIFF" + struct.pack("<I", 36 + len(samples)) + b"WAVE"
    header += b"fmt " + struct.pack("<IHHIIHH", 16, 1, 1, rate, rate * 2, 2, 16)
    header += b"data" + struct.pack("<I", len(samples))
    return bytes(header + samples)


class FeedService(http.server.BaseHTTPRequestHandler):
    folder = Path(".")
    delay = 0.0
    status = None
    server_version = "LekhoraFeedDev/1"

    def base(self):
        host = self.headers.get("Host") or "%s:%d" % self.server.server_address[:2]
        return "http://" + host

    def send(self, status, body, content_type="application/json; charset=utf-8"):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-store")
        self.end_headers()
        self.wfile.write(body)

    def document(self, name):
        path = self.folder / name
        if not path.is_file():
            return None
        return path.read_text(encoding="utf-8").replace("{base}", self.base()).encode("utf-8")

    def feed_test(self, test_id):
        try:
            control = json.loads(self.document("control.json") or b"{}")
        except ValueError:
            return None
        tests = control.get("tests") if isinstance(control, dict) else None
        for test in tests if isinstance(tests, list) else []:
            if isinstance(test, dict) and str(test.get("id", "")).lower() == test_id.lower():
                return test
        return None

    def audio_file(self, test_id):
        for suffix in AUDIO_TYPES:
            path = self.folder / "audio" / (test_id + suffix)
            if path.is_file():
                return path
        return None

    def do_GET(self):
        if self.delay:
            time.sleep(self.delay)
        path = self.path.split("?", 1)[0]
        if self.status and path.startswith("/offline-app/"):
            return self.send(self.status, b'{"error": "forced by --status"}')

        if path in ("/offline-app/control", "/offline-app/latest"):
            body = self.document("control.json" if path.endswith("control") else "latest.json")
            return self.send(200, body) if body is not None else self.send(404, b'{"error": "not found"}')

        if path.startswith("/offline-app/steno-audio/"):
            test_id = path[len("/offline-app/steno-audio/"):]
            test = self.feed_test(test_id) if TEST_ID.match(test_id) else None
            if not test or test.get("hasAudio") is not True:
                return self.send(404, b'{"error": "no audio for this test"}')
            return self.send(200, json.dumps({"url": self.base() + "/audio/" + test_id}).encode())

        if path.startswith("/audio/"):
            test_id = path[len("/audio/"):]
            if not TEST_ID.match(test_id):
                return self.send(404, b"", "text/plain")
            found = self.audio_file(test_id)
            if found:
                return self.send(200, found.read_bytes(), AUDIO_TYPES[found.suffix])
            return self.send(200, tone_wav(), "audio/wav")

        if path.startswith("/download/"):
            return self.send(200, b"The installer of the new version would be downloaded here.\n",
                             "text/plain; charset=utf-8")

        return self.send(404, b'{"error": "not found"}')

    def log_message(self, format, *args):
        sys.stderr.write("%s %s\n" % (self.log_date_time_string(), format % args))


def main():
    here = Path(__file__).resolve().parent
    parser = argparse.ArgumentParser(description="Development feed service for Lekhora.")
    parser.add_argument("--port", type=int, default=8765)
    parser.add_argument("--bind", default="127.0.0.1", help="address to listen on (default 127.0.0.1)")
    parser.add_argument("--folder", type=Path, default=here / "sample",
                        help="folder with control.json, latest.json and audio/")
    parser.add_argument("--delay", type=float, default=0.0, help="seconds to hold every answer back")
    parser.add_argument("--status", type=int, help="answer every /offline-app/ request with this status")
    options = parser.parse_args()

    FeedService.folder = options.folder.resolve()
    FeedService.delay = options.delay
    FeedService.status = options.status
    server = http.server.ThreadingHTTPServer((options.bind, options.port), FeedService)
    print("Feed service on http://%s:%d serving %s" % (options.bind, server.server_address[1], FeedService.folder),
          flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
