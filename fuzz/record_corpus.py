#!/usr/bin/env python3
"""Records the fuzz targets' seed corpus from what the journeys send each other, into fuzz/corpus/<target>/.

    fuzz/record_corpus.py build/sanitize/bin/journeys_match --gtest_filter=*TwoGames* [-- another journey ...]

Each command runs in a network namespace of its own, so that only its own loopback traffic is seen, while tcpflow keeps
each TCP stream as a file; it needs root, tcpflow and ip. Then, from those streams:
- ResponseDecoding: the game server's answers to the game as sent (ciphered), as their envelope and as their body, each
  behind a byte that picks the response record of its packet where the target reads one;
- RealtimeFraming: the start of each realtime stream, and one frame of each kind of message;
- MessageReading: the argument records of the match protocol's calls and the core messages' untagged bodies;
- MatchRecords: the JSON records that the match protocol's calls carry, and those calls' argument records.
Only a few inputs of each kind are kept, named by their contents, so a second recording adds what is new.
"""

import base64
import gzip
import hashlib
import json
import os
import re
import subprocess
import sys
import tempfile
import zlib

from cryptography.hazmat.primitives import padding
from cryptography.hazmat.primitives.ciphers import Cipher, algorithms, modes

HERE = os.path.dirname(os.path.abspath(__file__))
CHECKOUT = os.path.dirname(HERE)
MARKER = b"\x0d\xf0"
# The records that ResponseDecoding reads, in its order, by packet id.
RESPONSE_RECORDS = {10005: 0, 10003: 1, 10009: 2, 11001: 3, 13101: 4, 10302: 5}
# MessageReading's readers: three records, then the untagged text, bytes and endpoint.
FLEX_READERS, UNTAGGED_READERS = (0, 1, 2), (3, 4, 5)
# MatchRecords' readers of a call's arguments by method id, and of each JSON record by the call that carries it.
MATCH_CALLS = {0xFCE70B77: 0, 0xB9197909: 1, 0x71814FE0: 2, 0xA8AFC116: 3, 0x6871454A: 4}
MATCH_JSON = {0xFCE70B77: 5, 0xB9197909: 6, 0x71814FE0: 7, 0xA8AFC116: 8, 0x6871454A: 7}
KEEP = {"ResponseDecoding": 1}  # inputs of each kind, where not 3


def capture(command, flows):
    """Runs the command in a namespace of its own with tcpflow keeping its loopback streams in `flows`."""
    script = f"""
        ip link set lo up
        tcpflow -i lo -o '{flows}' tcp > /dev/null 2>&1 & flow=$!
        sleep 1
        "$@"; status=$?
        sleep 1
        kill -INT $flow; wait $flow
        exit $status
    """
    return subprocess.call(["unshare", "-n", "bash", "-c", script, "capture", *command], cwd=CHECKOUT)


def varint(data, at):
    value = shift = 0
    while True:
        byte = data[at]
        value |= (byte & 0x7F) << shift
        at += 1
        if byte < 0x80:
            return value, at
        shift += 7


def counter(data, at):
    """A zig-zag varint."""
    value, at = varint(data, at)
    return (value >> 1) ^ -(value & 1), at


def frames(stream):
    """(start, end, payload) of each whole frame at the stream's head, up to the first bad one."""
    at = 0
    while stream.startswith(MARKER, at):
        try:
            length, start = counter(stream, at + 2)
        except IndexError:
            return
        if length < 0 or start + length > len(stream):
            return
        yield at, start + length, stream[start:start + length]
        at = start + length


def rpc_call(payload):
    """(method id, argument record) of an RPC message, relayed or not, or None."""
    try:
        at = 0
        if payload[0] == 30:  # a relayed call: its targets come first
            count, at = counter(payload, 1)
            at += 4 * count
        if payload[at] != 1:
            return None
        method = int.from_bytes(payload[at + 1:at + 5], "little")
        at += 5
        length, at = counter(payload, at)  # the name
        at += length
        _, at = counter(payload, at)  # the status
        length, at = counter(payload, at)  # its detail
        return method, payload[at + length:]
    except IndexError:
        return None


def json_texts(record):
    """The text fields of a call's argument record that hold JSON."""
    texts, at = [], 0
    try:
        _, at = counter(record, at)
        while at < len(record):
            tag, at = varint(record, at)
            if tag & 7 == 6:  # length-prefixed
                length, at = counter(record, at)
                text = record[at:at + length]
                at += length
                if text[:1] in (b"{", b"["):
                    texts.append(text)
            else:
                _, at = varint(record, at)
    except IndexError:
        pass
    return texts


def http_messages(stream):
    """(first line, headers, body) of each HTTP message in a stream."""
    at = 0
    while True:
        end = stream.find(b"\r\n\r\n", at)
        if end < 0:
            return
        head = stream[at:end].decode("latin-1").split("\r\n")
        headers = {line.split(":", 1)[0].lower(): line.split(":", 1)[1].strip() for line in head[1:] if ":" in line}
        at = end + 4
        if headers.get("transfer-encoding", "").lower() == "chunked":
            body = b""
            while True:
                line_end = stream.find(b"\r\n", at)
                size = int(stream[at:line_end].split(b";")[0], 16)
                body += stream[line_end + 2:line_end + 2 + size]
                at = line_end + 2 + size + 2
                if size == 0:
                    break
        else:
            size = int(headers.get("content-length", 0))
            body, at = stream[at:at + size], at + size
        encoding = headers.get("content-encoding", "")
        if encoding == "gzip":
            body = gzip.decompress(body)
        elif encoding == "deflate":
            body = zlib.decompress(body)
        yield head[0], headers, body


def envelope_cipher():
    with open(os.path.join(CHECKOUT, "config", "local.json")) as file:
        settings = json.load(file)
    key, iv = base64.b64decode(settings["envelope_key"]), base64.b64decode(settings["envelope_iv"])
    return Cipher(algorithms.AES(key), modes.CBC(iv))


def open_envelope(cipher, text):
    try:
        plain = cipher.decryptor().update(base64.b64decode(text)) + b""
        unpadder = padding.PKCS7(128).unpadder()
        return unpadder.update(plain) + unpadder.finalize()
    except ValueError:
        return None


class Corpus:
    def __init__(self):
        self.kept = {}

    def add(self, target, kind, data):
        """Keeps `data` as one of the first KEEP inputs of its kind."""
        inputs = self.kept.setdefault((target, kind), [])
        if len(inputs) < KEEP.get(target, 3) and data not in inputs:
            inputs.append(data)

    def write(self):
        written = 0
        for (target, _), inputs in sorted(self.kept.items()):
            folder = os.path.join(HERE, "corpus", target)
            os.makedirs(folder, exist_ok=True)
            for data in inputs:
                path = os.path.join(folder, hashlib.sha1(data).hexdigest())
                if not os.path.exists(path):
                    with open(path, "wb") as file:
                        file.write(data)
                    written += 1
        return written


def read_flows(folder, corpus):
    cipher = envelope_cipher()
    names = sorted(name for name in os.listdir(folder) if re.fullmatch(r"[\d.]+-[\d.]+", name))
    for name in names:
        with open(os.path.join(folder, name), "rb") as file:
            stream = file.read()
        if stream.startswith(b"HTTP/"):
            source, target = name.split("-")
            with open(os.path.join(folder, f"{target}-{source}"), "rb") as file:
                requests = [line for line, _, _ in http_messages(file.read())]
            for request, (_, _, body) in zip(requests, http_messages(stream)):
                if not request.startswith("POST /game"):
                    continue
                plain = open_envelope(cipher, body)
                packet = json.loads(plain) if plain else None
                if not isinstance(packet, dict) or "packet_id" not in packet:
                    continue
                choice = bytes([RESPONSE_RECORDS.get(packet["packet_id"], packet["packet_id"] % 6)])
                kind = packet["packet_id"]
                corpus.add("ResponseDecoding", ("sent", kind), choice + body)
                corpus.add("ResponseDecoding", ("envelope", kind), choice + plain)
                corpus.add("ResponseDecoding", ("body", kind), choice + packet["packet_data"].encode())
        elif stream.startswith(MARKER):
            whole = list(frames(stream))
            if not whole:
                continue
            opening = stream[:whole[min(len(whole), 12) - 1][1]]
            corpus.add("RealtimeFraming", ("opening", whole[0][2][:1]), bytes([len(opening) % 7]) + opening)
            for start, end, payload in whole:
                call = rpc_call(payload)
                kind = call[0] if call else payload[0]
                corpus.add("RealtimeFraming", ("frame", kind), bytes([kind % 7]) + stream[start:end])
                if not call:
                    corpus.add("MessageReading", ("untagged", kind),
                               bytes([UNTAGGED_READERS[kind % 3]]) + payload[1:])
                    continue
                method, record = call
                corpus.add("MessageReading", ("record", method), bytes([FLEX_READERS[method % 3]]) + record)
                if method in MATCH_CALLS:
                    corpus.add("MatchRecords", ("call", method), bytes([MATCH_CALLS[method]]) + record)
                    for text in json_texts(record):
                        corpus.add("MatchRecords", ("json", method), bytes([MATCH_JSON[method]]) + text)


def main():
    commands, command = [], []
    for word in sys.argv[1:]:
        if word == "--":
            commands.append(command)
            command = []
        else:
            command.append(word)
    commands = [each for each in commands + [command] if each]
    if not commands:
        print(__doc__)
        return 2
    corpus = Corpus()
    for each in commands:
        with tempfile.TemporaryDirectory() as flows:
            if capture(each, flows) != 0:
                print("failed:", " ".join(each), file=sys.stderr)
                return 1
            read_flows(flows, corpus)
    print(corpus.write(), "new inputs")
    return 0


if __name__ == "__main__":
    sys.exit(main())
