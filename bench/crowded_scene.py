#!/usr/bin/env python3
"""Writes a crowded scene for the playback, undo and recording benchmarks.

    bench/crowded_scene.py SCALE OUT.apn [FRAMES]

SCALE 1 gives 60 texts, 10 charts of 30 points (bar, line and pie in turn) and
10 panels, 80 objects in all; every object's event plays 8 effects spread
over FRAMES frames (3,600 by default; a short version serves the recording
benchmarks). SCALE 2 and 4 give two and four times as many objects on the
same grid, smaller. The scene is 580 x 392 and the file is the same for the
same arguments.
"""

import sys

LAST_FRAME = 3600
PLAYS = 8

HEADER = """scene {
    name	"crowded%(scale)d"
    width	580
    height	392
    version	250
}

viewpoint {
    name	"Camera"
    position	( 0.000000 0.000000 906.000000 )
    direction	( 0.000000 0.000000 -1.000000 )
    near	10.000000
    far		5000.000000
    fov		30.000000
    width		720.000000
    perspective		1
}

background {
    name	"Background"
    color	( 0.050000 0.080000 0.200000 1.000000 )
    useTexture	0
}

material {
    name	"gold"
    diffuse	( 0.900000 0.700000 0.200000 )
    ambient	( 0.300000 0.250000 0.100000 )
    specular	( 0.300000 0.300000 0.300000 )
    shininess	40.000000
}

material {
    name	"blue"
    diffuse	( 0.200000 0.400000 0.900000 )
    ambient	( 0.100000 0.150000 0.300000 )
}

material {
    name	"green"
    diffuse	( 0.200000 0.850000 0.300000 )
    ambient	( 0.100000 0.250000 0.100000 )
}

material {
    name	"ink"
    diffuse	( 0.900000 0.900000 0.900000 )
    ambient	( 0.200000 0.200000 0.200000 )
    emission	( 0.500000 0.500000 0.500000 )
}

material {
    name	"ice"
    diffuse	( 0.000000 0.000000 0.000000 )
    ambient	( 0.000000 0.000000 0.000000 )
    emission	( 0.200000 0.600000 1.000000 )
}

light {
    name	"key"
    position	( 200.000000 300.000000 800.000000 )
    positional	1
    on	1
}

light {
    name	"Light1"
    position	( -500.000000 500.000000 -100.000000 )
    spotCone	( 10.000000 180.000000 )
    positional	0
    on	0
}

light {
    name	"Light2"
    position	( -500.000000 -500.000000 100.000000 )
    spotCone	( 10.000000 180.000000 )
    positional	0
    on	0
}

light {
    name	"Light3"
    position	( 500.000000 -500.000000 100.000000 )
    spotCone	( 10.000000 180.000000 )
    positional	0
    on	0
}

stringProperty {
    name	"flat"
    size	%(size)f
    depth	0.000000
    precision	0.600000
    font	"arial"
    kind	"2D"
    hJust	"Center"
    vJust	"Center"
}

stringProperty {
    name	"solid"
    size	%(size)f
    depth	%(depth)f
    precision	0.600000
    font	"arial"
    kind	"3D"
    hJust	"Center"
    vJust	"Center"
}

effect {
    name	"spin"
    rotAngle	360.000000
    rotAxis	( 0.000000 1.000000 0.000000 )
}

effect {
    name	"hop"
    trans	( 0.000000 20.000000 0.000000 )
}

effect {
    name	"swell"
    scale	( 1.300000 1.300000 1.300000 )
}

effect {
    name	"fade"
    color	"ice"
}

effect {
    name	"slide"
    bezier	( 20.000000 10.000000 0.000000 )
    bezier	( 40.000000 -10.000000 0.000000 )
    bezier	( 60.000000 0.000000 0.000000 )
    in	10
    out	10
}
"""

EFFECTS = ["spin", "hop", "swell", "fade", "slide"]
CHART_KINDS = ["barChart", "lineChart", "pieChart"]


def vec(x, y, z):
    return "( %f %f %f )" % (x, y, z)


def grid(count, columns, index):
    """Centre of cell index in a grid of count cells filling the 640 x 420 view."""
    rows = (count + columns - 1) // columns
    col, row = index % columns, index // columns
    return -300.0 + 600.0 * (col + 0.5) / columns, 190.0 - 380.0 * (row + 0.5) / rows


def text(name, index, scale, x, y):
    style = "solid" if index % 2 else "flat"
    return """string {
    name	"%s"
    position	%s
    material	"%s"
    forward	0
    string	"Sales %d"
    stringProperty	"%s"
}
""" % (name, vec(x, y, 0), "gold" if index % 3 else "ink", index + 1, style)


def panel(name, scale, x, y):
    return """panel {
    name	"%s"
    position	%s
    material	"blue"
    forward	0
    kind	"3D"
    bevel	2.000000
    faceFlag	( 0 0 0 0 0 0 )
    dimension	%s
    mode	0
}
""" % (name, vec(x, y, -20), vec(60.0 / scale, 24.0 / scale, 6.0))


def chart(name, index, scale, x, y, points=30):
    kind = CHART_KINDS[index % len(CHART_KINDS)]
    lines = ["%s {" % kind]
    if kind == "lineChart":
        lines += ['    jointFile	"../ChartSlices/sphere10x.3ds"', '    jointMaterial	"gold"',
                  "    jointScale	( 0.500000 0.500000 0.500000 )"]
    lines += ['    name	"%s"' % name]
    if kind != "pieChart":
        lines += ['    file	"../ChartSlices/cyl10x.3ds"']
    base = 0.4 / scale
    lines += ["    position	%s" % vec(x - (0 if kind == "pieChart" else 50.0 / scale), y - 20.0 / scale, 0),
              '    material	"green"', "    forward	0"]
    if kind == "pieChart":
        lines += ["    scale	%s" % vec(0.12 / scale, 0.12 / scale, 0.12 / scale)]
    lines += [
              "    baseScale	%s" % vec(base, base, base), "    direction	( 0.000000 1.000000 0.000000 )",
              "    showData	0", "    showLabel	0", '    hJust	"Center"',
              "    spacing	%s" % vec(0 if kind == "pieChart" else 3.5 / scale, 0, 0)]
    if kind == "barChart":
        lines += ["    expansion	right"]
    for p in range(points):
        start = (p * LAST_FRAME) // (points * 2)
        value = 10 + (p * 7 + index * 13) % 40
        lines += ["    data {",
                  "        spacing	%s" % vec(0 if p == 0 or kind == "pieChart" else 3.5 / scale, 0, 0),
                  "        growValue	%f" % (value / (1.0 if kind == "pieChart" else 2.0 * scale)),
                  '        label	"P%d"' % (p + 1), '        text	"%d"' % value,
                  "        startTime	%d" % start, "        endTime	%d" % (start + max(1, min(30, LAST_FRAME // 8))),
                  '        material	"%s"' % ("gold" if p % 2 else "green"), "    }"]
    lines += ["}", ""]
    return "\n".join(lines)


def event(name, index):
    lines = ["event {", '    name	"%s"' % name, '    objectName	"%s"' % name]
    span = LAST_FRAME // PLAYS
    for k in range(PLAYS):
        start = k * span + (index * 7) % max(1, span // 2)
        effect = EFFECTS[(index + k) % len(EFFECTS)]
        lines.append('    play	( "%s" %d %d 1 )' % (effect, start, start + max(1, span // 3)))
    lines += ["}", ""]
    return "\n".join(lines)


def scene(scale):
    texts, charts, panels = 60 * scale, 10 * scale, 10 * scale
    count = texts + charts + panels
    columns = {1: 10, 2: 14, 4: 20}[scale]
    shrink = 2.0 if scale >= 4 else (1.4 if scale >= 2 else 1.0)
    out = [HEADER % {"scale": scale, "size": 14.0 / shrink, "depth": 4.0 / shrink}]
    names = []
    for i in range(count):
        x, y = grid(count, columns, i)
        if i % 8 == 3 and len([n for n in names if n.startswith("chart")]) < charts:
            name = "chart%03d" % len([n for n in names if n.startswith("chart")])
            out.append(chart(name, len(names), shrink, x, y))
        elif i % 8 == 6 and len([n for n in names if n.startswith("panel")]) < panels:
            name = "panel%03d" % len([n for n in names if n.startswith("panel")])
            out.append(panel(name, shrink, x, y))
        else:
            name = "text%03d" % len([n for n in names if n.startswith("text")])
            out.append(text(name, len(names), shrink, x, y))
        names.append(name)
    for light in ["Camera", "key", "Light1", "Light2", "Light3"]:
        out.append('event {\n    name	"%s"\n    objectName	"%s"\n}\n' % (light, light))
    for i, name in enumerate(names):
        out.append(event(name, i))
    return "\n".join(out)


def main():
    global LAST_FRAME
    if len(sys.argv) not in (3, 4) or sys.argv[1] not in ("1", "2", "4"):
        sys.exit("usage: crowded_scene.py 1|2|4 OUT.apn [FRAMES]")
    if len(sys.argv) == 4:
        LAST_FRAME = int(sys.argv[3])
        if LAST_FRAME < PLAYS * 3:
            sys.exit("FRAMES must be at least %d" % (PLAYS * 3))
    with open(sys.argv[2], "w") as f:
        f.write(scene(int(sys.argv[1])))


if __name__ == "__main__":
    main()
