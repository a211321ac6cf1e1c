#!/usr/bin/env python3
"""Older scenes whose text is not UTF-8 on an English, a Japanese and a Korean
system (LANG set, LC_ALL not), with the real program under a private X server:
the titles sample with its heading stored in the system's code page, named on
the command line and saved with File > Save As, holds the heading in UTF-8;
kelvano-render under that LANG draws the stored and the saved file as the
UTF-8 heading, in a font with its glyphs (a heading read in the other code page
draws otherwise, not as the same missing-glyph boxes).

e2e_legacy_text.py PROGRAM RENDER SOURCE_DIR
"""

import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e_support as ep  # noqa: E402
import xvfb_harness as xh  # noqa: E402

check = ep.check
SYSTEMS = [("en_US.UTF-8", "cp1252", "Café", "arial"), ("ja_JP.UTF-8", "cp932", "売上高 2026", "IPAGothic"),
           ("ko_KR.UTF-8", "cp949", "매출 2026", "NanumGothic")]


def write_scene(source, path, heading, font):
    with open(os.path.join(source, "data", "scenes", ep.SAMPLE), "rb") as f:
        text = f.read()
    with open(path, "wb") as f:
        f.write(text.replace(b'string\t"Kelvano"', b'string\t"' + heading + b'"')
                .replace(b'font\t"arial"', b'font\t"' + font.encode() + b'"'))


def main():
    program, render, source = (os.path.abspath(a) for a in sys.argv[1:4])
    missing = ep.missing_tool_exit("compare")
    if missing is not None:
        return missing
    with xh.private_display() as display, xh.private_home() as home:
        for lang, codec, heading, font in SYSTEMS:
            what = f"{heading} under {lang}"
            env = {k: v for k, v in xh.environment(display, home, source).items() if k not in ("LC_ALL", "LC_MESSAGES")}
            env["LANG"] = lang
            if font != "arial" and not check(font in xh.run(["fc-match", "-f", "%{family}", font], env).stdout,
                                             f"the font {font} is not installed"):
                continue
            work = tempfile.mkdtemp(prefix="work-", dir=home)
            stored, utf8, saved = (os.path.join(work, n) for n in ("stored.apn", "utf8.apn", "saved.apn"))
            write_scene(source, stored, heading.encode(codec), font)
            write_scene(source, utf8, heading.encode("utf-8"), font)
            run = ep.Program(program, work, [stored], env, display)
            if not run.ok(what):
                continue
            run.menu("a")  # Save As...
            if run.dialog("Save As", saved, what):
                check(ep.wait_until(lambda: os.path.isfile(saved)), f"{what}: Save As wrote no {saved}")
            run.stop(what)
            ep.check_log(work)
            if not os.path.isfile(saved):
                continue
            string = ep.block(ep.saved(saved), "string", "heading") or ""
            check(f'string\t"{heading}"' in string, f"{what}: the saved heading is not {heading}:\n{string}")
            for scene in (utf8, stored, saved):
                r = xh.run([render, scene, "--frame", "70", "--size", "290x196", "-o", scene + ".png"], env)
                check(r.returncode == 0, f"{what}: kelvano-render {scene}: {r.stderr[-2000:]}")
            for scene in (stored, saved):
                r = xh.run(["compare", "-metric", "AE", utf8 + ".png", scene + ".png", "null:"], env)
                check(r.stderr.strip() == "0", f"{what}: {scene} is drawn otherwise than the UTF-8 heading "
                                               f"({r.stderr.strip()} pixels differ)")
    return 1 if ep.failures else 0


if __name__ == "__main__":
    sys.exit(main())
