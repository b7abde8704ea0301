#!/usr/bin/env python3
"""Writes the meshes of the HMI devices' 3-D views as Wavefront .obj files.

Each device is a fixed part and a moving part, each with its origin on the
axis the moving part turns about (or, for the slider, at the middle of its
travel), so a view only rotates or moves the moving part's transform.
Units are centimetres; y points up, the user looks along -z.

    tools/make_hmi_models.py [output folder]   (default resources/models/3dmodels)
"""
import math
import os
import sys


class Mesh:
    def __init__(self):
        self.vertices = []
        self.normals = []
        self.faces = []  # triangles of (vertex, normal) index pairs, 0-based

    def triangle(self, a, b, c):
        ux, uy, uz = (b[i] - a[i] for i in range(3))
        vx, vy, vz = (c[i] - a[i] for i in range(3))
        n = (uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx)
        length = math.sqrt(sum(x * x for x in n)) or 1.0
        self.add_face([a, b, c], [tuple(x / length for x in n)] * 3)

    def add_face(self, points, normals):
        face = []
        for p, n in zip(points, normals):
            self.vertices.append(p)
            self.normals.append(n)
            face.append(len(self.vertices) - 1)
        self.faces.append(face)

    def quad(self, a, b, c, d):
        self.triangle(a, b, c)
        self.triangle(a, c, d)

    def box(self, centre, size):
        cx, cy, cz = centre
        hx, hy, hz = (s / 2 for s in size)
        p = [(cx + x * hx, cy + y * hy, cz + z * hz) for x in (-1, 1) for y in (-1, 1) for z in (-1, 1)]
        # corners indexed by (x, y, z) bits: x*4 + y*2 + z
        for q in ((0, 1, 3, 2), (4, 6, 7, 5), (0, 4, 5, 1), (2, 3, 7, 6), (0, 2, 6, 4), (1, 5, 7, 3)):
            self.quad(*(p[i] for i in q))

    def cylinder(self, centre, radius, length, axis="y", segments=24, caps=True):
        def point(angle, t):
            a, b = radius * math.cos(angle), radius * math.sin(angle)
            x, y, z = {"x": (t, a, b), "y": (a, t, b), "z": (a, b, t)}[axis]
            return (centre[0] + x, centre[1] + y, centre[2] + z)

        def normal(angle):
            a, b = math.cos(angle), math.sin(angle)
            return {"x": (0, a, b), "y": (a, 0, b), "z": (a, b, 0)}[axis]

        h = length / 2
        for i in range(segments):
            a0 = 2 * math.pi * i / segments
            a1 = 2 * math.pi * (i + 1) / segments
            p00, p01, p10, p11 = point(a0, -h), point(a0, h), point(a1, -h), point(a1, h)
            self.add_face([p00, p10, p11], [normal(a0), normal(a1), normal(a1)])
            self.add_face([p00, p11, p01], [normal(a0), normal(a1), normal(a0)])
            if caps:
                self.triangle(self._axis_point(centre, axis, -h), p10, p00)
                self.triangle(self._axis_point(centre, axis, h), p01, p11)

    @staticmethod
    def _axis_point(centre, axis, t):
        offset = {"x": (t, 0, 0), "y": (0, t, 0), "z": (0, 0, t)}[axis]
        return tuple(c + o for c, o in zip(centre, offset))

    def torus(self, centre, major, minor, axis="z", segments=36, sides=12):
        def point(u, v):
            r = major + minor * math.cos(v)
            a, b, t = r * math.cos(u), r * math.sin(u), minor * math.sin(v)
            x, y, z = {"z": (a, b, t), "y": (a, t, b), "x": (t, a, b)}[axis]
            return (centre[0] + x, centre[1] + y, centre[2] + z)

        def normal(u, v):
            a, b, t = math.cos(v) * math.cos(u), math.cos(v) * math.sin(u), math.sin(v)
            return {"z": (a, b, t), "y": (a, t, b), "x": (t, a, b)}[axis]

        for i in range(segments):
            u0, u1 = 2 * math.pi * i / segments, 2 * math.pi * (i + 1) / segments
            for j in range(sides):
                v0, v1 = 2 * math.pi * j / sides, 2 * math.pi * (j + 1) / sides
                corners = [(u0, v0), (u1, v0), (u1, v1), (u0, v1)]
                pts = [point(*c) for c in corners]
                nrm = [normal(*c) for c in corners]
                self.add_face([pts[0], pts[1], pts[2]], [nrm[0], nrm[1], nrm[2]])
                self.add_face([pts[0], pts[2], pts[3]], [nrm[0], nrm[2], nrm[3]])

    def sphere(self, centre, radius, rings=12, segments=18):
        def point(theta, phi):
            n = (math.sin(theta) * math.cos(phi), math.cos(theta), math.sin(theta) * math.sin(phi))
            return tuple(c + radius * x for c, x in zip(centre, n)), n

        for i in range(rings):
            t0, t1 = math.pi * i / rings, math.pi * (i + 1) / rings
            for j in range(segments):
                p0, p1 = 2 * math.pi * j / segments, 2 * math.pi * (j + 1) / segments
                (a, na), (b, nb), (c, nc), (d, nd) = point(t0, p0), point(t0, p1), point(t1, p1), point(t1, p0)
                if i > 0:
                    self.add_face([a, b, c], [na, nb, nc])
                if i < rings - 1:
                    self.add_face([a, c, d], [na, nc, nd])

    def write(self, path, comment):
        with open(path, "w", newline="\n") as f:
            f.write("# %s\n# generated by tools/make_hmi_models.py\n" % comment)
            for v in self.vertices:
                f.write("v %.4f %.4f %.4f\n" % v)
            for n in self.normals:
                f.write("vn %.4f %.4f %.4f\n" % n)
            for face in self.faces:
                f.write("f %s\n" % " ".join("%d//%d" % (i + 1, i + 1) for i in face))


def micro_wheel():
    base = Mesh()
    base.box((0, -6.2, -1.5), (9, 3, 5))          # housing below the wheel
    base.cylinder((0, 0, -2.5), 1.2, 3, axis="z")   # hub bearing
    wheel = Mesh()
    wheel.torus((0, 0, 0), 4.0, 0.55, axis="z")     # rim, turning about z
    wheel.box((0, 0, 0), (7.4, 0.7, 0.6))           # spokes: across and down
    wheel.box((0, -2.0, 0), (0.7, 4.0, 0.6))
    wheel.cylinder((0, 0, 0), 1.0, 1.2, axis="z")   # hub
    wheel.box((0, 4.0, 0.7), (0.9, 0.9, 0.3))       # top marker: shows the turn
    return {"microwheel_base": base, "microwheel_wheel": wheel}


def joystick():
    base = Mesh()
    base.box((0, -1.2, 0), (8, 2.4, 8))
    base.sphere((0, 0, 0), 1.6, rings=8, segments=16)  # ball joint
    stick = Mesh()
    stick.cylinder((0, 3.5, 0), 0.5, 7, axis="y", segments=16)
    stick.sphere((0, 7.6, 0), 1.4)                     # knob
    return {"joystick_base": base, "joystick_stick": stick}


def slider():
    rail = Mesh()
    rail.box((0, -0.8, 0), (3, 1.6, 16))               # travel along z
    rail.box((0, 0.05, 0), (0.6, 0.1, 14))             # slot
    knob = Mesh()
    knob.box((0, 1.2, 0), (2.6, 2.4, 2.2))
    knob.box((0, 2.6, 0), (3.4, 0.6, 2.8))             # grip
    return {"slider_rail": rail, "slider_knob": knob}


def tilter():
    base = Mesh()
    base.box((0, -1.5, 0), (6, 3, 6))
    base.cylinder((0, 0, 0), 0.6, 7, axis="x")         # pivot, tilts about x
    paddle = Mesh()
    paddle.box((0, 4.0, 0), (4.5, 8, 1.2))
    paddle.box((0, 8.3, 0), (5.5, 1.0, 2.0))           # finger rest
    return {"tilter_base": base, "tilter_paddle": paddle}


def brake_lever():
    base = Mesh()
    base.box((-1.5, 0, -2.5), (3, 3, 3))               # clamp
    base.cylinder((-5, 0, -2.5), 1.0, 8, axis="x", segments=16)  # handlebar
    base.cylinder((0, 0, 0), 0.5, 3, axis="y")         # pivot, the lever swings about y
    lever = Mesh()
    lever.box((6, 0, 0), (12, 1.6, 1.2))
    lever.sphere((12, 0, 0), 0.9, rings=8, segments=12)
    return {"brakelever_base": base, "brakelever_lever": lever}


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "resources", "models", "3dmodels")
    os.makedirs(out, exist_ok=True)
    for device in (micro_wheel, joystick, slider, tilter, brake_lever):
        for name, mesh in device().items():
            mesh.write(os.path.join(out, name + ".obj"), name.replace("_", " "))


if __name__ == "__main__":
    main()
