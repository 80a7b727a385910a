#!/usr/bin/env python3
"""A throw-away ClickHouse server on 127.0.0.1 for tests and trials: its data, config and log
in one folder, the default user reachable from 127.0.0.1 only.

usage: clickhouse_local.py DIR   (prints the HTTP URL, serves until interrupted)"""
import os
import shutil
import socket
import subprocess
import sys
import time
import urllib.request

SERVER = "/usr/sbin/clickhouse-server"

CONFIG = """<yandex>
  <logger><level>warning</level><log>{d}/server.log</log><errorlog>{d}/error.log</errorlog></logger>
  <http_port>{http}</http_port>
  <tcp_port>{tcp}</tcp_port>
  <listen_host>127.0.0.1</listen_host>
  <path>{d}/data/</path>
  <tmp_path>{d}/tmp/</tmp_path>
  <user_files_path>{d}/user_files/</user_files_path>
  <format_schema_path>{d}/format_schemas/</format_schema_path>
  <mark_cache_size>5368709120</mark_cache_size>
  <users_config>{d}/users.xml</users_config>
  <default_profile>default</default_profile>
  <default_database>default</default_database>
  <mlock_executable>false</mlock_executable>
</yandex>
"""
USERS = """<yandex>
  <profiles><default><max_memory_usage>2000000000</max_memory_usage></default></profiles>
  <users><default><password></password><networks><ip>127.0.0.1</ip></networks>
    <profile>default</profile><quota>default</quota></default></users>
  <quotas><default></default></quotas>
</yandex>
"""


def _free_port():
    s = socket.socket()
    s.bind(("127.0.0.1", 0))
    p = s.getsockname()[1]
    s.close()
    return p


class LocalClickHouse:
    def __init__(self, folder):
        self.folder = os.path.abspath(folder)
        self.proc = None
        self.url = ""

    def start(self, timeout=60):
        """Starts the server; returns "" when it serves, else why it could not start."""
        exe = shutil.which("clickhouse-server") or (SERVER if os.path.exists(SERVER) else "")
        if not exe:
            return "clickhouse-server is not installed"
        os.makedirs(self.folder, exist_ok=True)
        http, tcp = _free_port(), _free_port()
        with open(os.path.join(self.folder, "config.xml"), "w") as f:
            f.write(CONFIG.format(d=self.folder, http=http, tcp=tcp))
        with open(os.path.join(self.folder, "users.xml"), "w") as f:
            f.write(USERS)
        out = open(os.path.join(self.folder, "console.log"), "ab")
        self.proc = subprocess.Popen([exe, "--config-file=" + os.path.join(self.folder, "config.xml")],
                                     stdout=out, stderr=out, cwd=self.folder)
        self.url = "http://127.0.0.1:%d" % http
        deadline = time.time() + timeout
        while time.time() < deadline:
            if self.proc.poll() is not None:
                return "clickhouse-server exited with %d (%s)" % (self.proc.returncode, self._tail())
            try:
                if urllib.request.urlopen(self.url + "/ping", timeout=1).read().strip() == b"Ok.":
                    return ""
            except OSError:
                pass
            time.sleep(0.2)
        self.stop()
        return "clickhouse-server did not answer within %d s (%s)" % (timeout, self._tail())

    def _tail(self):
        for name in ("error.log", "console.log"):
            p = os.path.join(self.folder, name)
            if os.path.exists(p) and os.path.getsize(p):
                return open(p, errors="replace").read().strip().splitlines()[-1][:300]
        return "no log"

    def stop(self):
        if self.proc and self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(20)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()


if __name__ == "__main__":
    ch = LocalClickHouse(sys.argv[1] if len(sys.argv) > 1 else "clickhouse-local")
    why = ch.start()
    if why:
        sys.exit("clickhouse_local: " + why)
    print(ch.url, flush=True)
    try:
        ch.proc.wait()
    except KeyboardInterrupt:
        ch.stop()
