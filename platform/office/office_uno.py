# Drives a headless LibreOffice over UNO for the module's office document models. One request per
# line on stdin, one JSON answer per line on stdout: load (hidden or not), replaceAll per marker
# through a replace descriptor, print with "Name" and "CopyCount", PDF export, dispose, quit.
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

import uno
from com.sun.star.beans import PropertyValue
from com.sun.star.connection import NoConnectException


def prop(name, value):
    p = PropertyValue()
    p.Name = name
    p.Value = value
    return p


def reply(**answer):
    sys.stdout.write(json.dumps(answer) + "\n")
    sys.stdout.flush()


def connect(soffice, profile, pipe, timeout):
    proc = subprocess.Popen(
        [soffice, "--headless", "--invisible", "--nologo", "--norestore", "--nodefault", "--nolockcheck",
         "-env:UserInstallation=" + uno.systemPathToFileUrl(profile),
         "--accept=pipe,name=%s;urp;StarOffice.ComponentContext" % pipe],
        stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    local = uno.getComponentContext()
    resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
    deadline = time.time() + timeout
    while True:
        try:
            ctx = resolver.resolve("uno:pipe,name=%s;urp;StarOffice.ComponentContext" % pipe)
            return proc, ctx
        except NoConnectException:
            if proc.poll() is not None or time.time() > deadline:
                proc.kill()
                raise RuntimeError("LibreOffice did not start")
            time.sleep(0.2)


def main():
    soffice = sys.argv[1] if len(sys.argv) > 1 else "soffice"
    timeout = float(sys.argv[2]) if len(sys.argv) > 2 else 90
    profile = tempfile.mkdtemp(prefix="novra_office_")
    proc = None
    docs = {}
    try:
        try:
            proc, ctx = connect(soffice, profile, "novra_office_%d" % os.getpid(), timeout)
            desktop = ctx.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", ctx)
        except Exception as e:
            reply(ok=False, error=str(e))
            return
        reply(ok=True)
        last = 0
        for line in sys.stdin:
            try:
                req = json.loads(line)
                cmd = req.get("cmd")
                if cmd == "quit":
                    reply(ok=True)
                    break
                if cmd == "load":
                    props = (prop("Hidden", True),) if req.get("hidden") else ()
                    doc = desktop.loadComponentFromURL(uno.systemPathToFileUrl(req["path"]), "_blank", 0, props)
                    if doc is None:
                        raise RuntimeError("document not loaded: " + req["path"])
                    last += 1
                    docs[last] = doc
                    reply(ok=True, doc=last)
                    continue
                doc = docs[req["doc"]]
                if cmd == "replace":
                    desc = doc.createReplaceDescriptor()
                    desc.SearchWords = False
                    desc.SearchCaseSensitive = False
                    desc.SearchRegularExpression = False
                    counts = []
                    for marker, value in req["pairs"]:
                        desc.SearchString = marker
                        desc.ReplaceString = value
                        counts.append(doc.replaceAll(desc))
                    reply(ok=True, counts=counts)
                elif cmd == "print":
                    doc.setPrinter((prop("Name", req["printer"]),))
                    opts = [prop("CopyCount", int(req.get("copies", 1))), prop("Wait", True)]
                    if req.get("file"):
                        opts.append(prop("FileName", req["file"]))
                    doc.print(tuple(opts))
                    reply(ok=True)
                elif cmd == "pdf":
                    doc.storeToURL(uno.systemPathToFileUrl(req["path"]), (prop("FilterName", "writer_pdf_Export"),))
                    reply(ok=True)
                elif cmd == "dispose":
                    del docs[req["doc"]]
                    try:
                        doc.close(True)
                    except Exception:
                        doc.dispose()
                    reply(ok=True)
                else:
                    reply(ok=False, error="unknown command: %s" % cmd)
            except Exception as e:
                reply(ok=False, error=str(e))
    finally:
        for doc in docs.values():
            try:
                doc.close(True)
            except Exception:
                pass
        if proc is not None:
            try:
                desktop.terminate()
            except Exception:
                pass
            try:
                proc.wait(timeout=15)
            except Exception:
                proc.kill()
        shutil.rmtree(profile, ignore_errors=True)


if __name__ == "__main__":
    main()
