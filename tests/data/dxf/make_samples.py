#!/usr/bin/python3
"""Writes the sample DXF files of the import tests with an independent DXF library (ezdxf,
Debian package python3-ezdxf). Run once from this folder; the files are kept in the repository
so the tests need no Python:

    /usr/bin/python3 make_samples.py

Each file holds one entity of every kind the reader knows that its DXF release has, on layers
with colours, plus a block of lines placed twice and a solid-filled hatch (R2018 only).
"""
import ezdxf


def layers(doc):
    doc.layers.new("Survey", dxfattribs={"color": 3})
    doc.layers.new("Depths", dxfattribs={"color": 5})


def square_block(doc):
    block = doc.blocks.new(name="MARK", base_point=(1, 1))
    block.add_line((1, 1), (2, 1))
    block.add_line((2, 1), (2, 2))
    block.add_line((2, 2), (1, 2))
    block.add_line((1, 2), (1, 1))
    block.add_circle((1.5, 1.5), 0.25)  # not a line: not placed


def common(doc, msp):
    layers(doc)
    square_block(doc)
    msp.add_line((500000.25, 4500000.5), (500100.75, 4500050.125), dxfattribs={"layer": "Survey", "color": 1})
    msp.add_line((0, 0), (10, 0), dxfattribs={"layer": "Survey"})
    msp.add_circle((100, 200), 5, dxfattribs={"color": 2})
    msp.add_arc((0, 0), 10, 350, 10, dxfattribs={"layer": "Depths"})
    msp.add_solid([(0, 0), (1, 0), (0, 1), (1, 1)])
    msp.add_trace([(0, 0), (4, 0), (2, 3), (2, 3)])
    msp.add_point((12.5, -3))
    msp.add_polyline2d([(0, 0), (10, 0), (10, 10)], close=True)
    text = msp.add_text("Shoal 2.4", dxfattribs={"height": 3.0, "rotation": 30})
    text.dxf.insert = (20, 30)
    msp.add_blockref("MARK", (10, 20), dxfattribs={"xscale": 2, "yscale": 2, "rotation": 90})
    msp.add_blockref("MARK", (0, 0), dxfattribs={"color": 1})


def r12():
    doc = ezdxf.new("R12")
    msp = doc.modelspace()
    common(doc, msp)
    doc.saveas("ezdxf_r12.dxf")


def r2018():
    doc = ezdxf.new("R2018")
    msp = doc.modelspace()
    common(doc, msp)
    msp.add_ellipse((0, 0), major_axis=(10, 0), ratio=0.5)
    msp.add_lwpolyline([(0, 0), (5, 0), (5, 5)], close=True)
    msp.add_open_spline([(0, 0), (1, 1), (2, 0), (3, 1)])
    msp.add_mtext("\\fArial|b1;Depth\\Pm", dxfattribs={"insert": (3, 4), "char_height": 2.0})
    hatch = msp.add_hatch(color=4)
    hatch.paths.add_polyline_path([(0, 0), (5, 0), (5, 5)], is_closed=True)
    doc.saveas("ezdxf_r2018.dxf")


if __name__ == "__main__":
    r12()
    r2018()
