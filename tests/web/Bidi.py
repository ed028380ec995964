"""A small client of WebDriver BiDi, the browsers' standard remote protocol (JSON commands and answers
over a WebSocket), as Firefox speaks it: enough to drive a page for its tests. The WebSocket's framing is
Debian's wsproto's; the connection is a plain socket, one command at a time."""

import json
import socket
import urllib.parse

import wsproto
import wsproto.events as events


class BidiError(RuntimeError):
    pass


class Bidi:
    def __init__(self, address, timeout=60.0):
        """`address` is the browser's ws://host:port; the session's end point is /session on it."""
        parts = urllib.parse.urlsplit(address)
        self.socket = socket.create_connection((parts.hostname, parts.port), timeout=timeout)
        self.connection = wsproto.WSConnection(wsproto.ConnectionType.CLIENT)
        self.socket.sendall(self.connection.send(events.Request(host=parts.netloc, target="/session")))
        self.received = []   # events the connection has decoded and not yet been taken
        self.text = ""       # the message that arrives in pieces
        self.next_id = 0
        while not isinstance(self.event(), events.AcceptConnection):
            pass

    def event(self):
        while not self.received:
            data = self.socket.recv(1 << 20)
            if not data:
                raise BidiError("the browser closed the connection")
            self.connection.receive_data(data)
            self.received.extend(self.connection.events())
        event = self.received.pop(0)
        if isinstance(event, events.RejectConnection):
            raise BidiError("the browser refused the connection (%d)" % event.status_code)
        if isinstance(event, events.Ping):
            self.socket.sendall(self.connection.send(event.response()))
        if isinstance(event, events.CloseConnection):
            raise BidiError("the browser closed the connection (%s)" % event.reason)
        return event

    def message(self):
        while True:
            event = self.event()
            if isinstance(event, events.TextMessage):
                self.text += event.data
                if event.message_finished:
                    text, self.text = self.text, ""
                    return json.loads(text)

    def command(self, method, **parameters):
        """Sends a command and waits for its answer (events that come meanwhile are not asked for here
        and are passed over); its result, or BidiError with the browser's error."""
        self.next_id += 1
        sent = self.next_id
        self.socket.sendall(self.connection.send(events.TextMessage(json.dumps(
            {"id": sent, "method": method, "params": parameters}))))
        while True:
            answer = self.message()
            if answer.get("id") != sent:
                continue
            if answer.get("type") == "error":
                raise BidiError("%s: %s: %s" % (method, answer.get("error"), answer.get("message")))
            return answer["result"]

    def close(self):
        try:
            self.socket.sendall(self.connection.send(events.CloseConnection(code=1000)))
        except OSError:
            pass
        self.socket.close()


def value_of(remote):
    """A script's value as BiDi gives it (a typed tree), as Python's values."""
    kind = remote.get("type")
    if kind in ("undefined", "null"):
        return None
    if kind == "number":
        number = remote["value"]
        return float(number) if isinstance(number, str) else number  # "NaN", "-0", "Infinity"
    if kind in ("string", "boolean", "bigint"):
        return remote["value"]
    if kind in ("array", "set"):
        return [value_of(item) for item in remote.get("value", [])]
    if kind in ("object", "map"):
        return {key if isinstance(key, str) else value_of(key): value_of(item) for key, item in remote.get("value", [])}
    return remote  # a node, a window or another handle: as it came


def argument(value):
    """A Python value as a script's argument."""
    if value is None:
        return {"type": "null"}
    if isinstance(value, bool):
        return {"type": "boolean", "value": value}
    if isinstance(value, (int, float)):
        return {"type": "number", "value": value}
    if isinstance(value, str):
        return {"type": "string", "value": value}
    if isinstance(value, (list, tuple)):
        return {"type": "array", "value": [argument(item) for item in value]}
    raise TypeError("no script argument for %r" % (value,))
