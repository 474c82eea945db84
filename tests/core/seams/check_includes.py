#!/usr/bin/python3
"""Checks that every quoted #include under src/ names a header of the including file's own
library or of a library it links, directly or through others.

usage: check_includes.py LINKS_FILE SRC_DIR
LINKS_FILE: one line per library, "name: dep;dep;..." (written by CMake).
Prints each include that crosses a seam the build does not allow; exit status 1 if any.
"""
import os
import re
import sys

UI_DATA = {"dialog_template.h", "menu_template.h", "button_look.h", "events.h", "geometry.h"}
CORES = {"app": "nivora_app_core", "viewer": "nivora_viewer_core",
         "analysis": "nivora_analysis_core", "settings": "nivora_settings_core",
         "dialogs": "nivora_dialogs_core"}


def library_of(path):
    """The library a file under src/ belongs to (path relative to src/), or None."""
    parts = path.split("/")
    top = parts[0]
    if top == "platform":
        if parts[1] == "system":
            return "nivora_system"
        if parts[1] == "draw":
            return "nivora_draw"
        if parts[1] == "ui" and parts[-1] in UI_DATA:
            return "nivora_ui_data"
        return "nivora_platform"
    if top == "resources":
        return "nivora_resources"
    if top == "imagefile":
        return "nivora_imagefile"
    if top == "tiffcodec":
        return "nivora_tiffcodec"
    if top == "pixelformat":
        return "nivora_pixelformat"
    if top == "camera":
        return "nivora_camera"
    if top == "cli":
        return "nivora-cli"
    if top == "demo":
        return "nivora-demo-frames" if path == "demo/make_demo_frames.cpp" else "nivora_demo"
    if path == "app/main.cpp":
        return "nivora"
    if path in ("app/slot_signals.h", "app/slot_signals.cpp"):
        return "nivora_slot_signals"
    if top in CORES:
        if len(parts) > 2 and parts[1] == "windows":
            return "nivora_%s_windows" % top
        return CORES[top]
    return None


def read_links(links_file):
    links = {}
    with open(links_file) as f:
        for line in f:
            name, _, deps = line.strip().partition(": ")
            if name:
                links[name] = {d for d in deps.split(";") if d}
    return links


def closure(links, name):
    seen, todo = set(), [name]
    while todo:
        for dep in links.get(todo.pop(), ()):
            if dep not in seen:
                seen.add(dep)
                todo.append(dep)
    return seen


def main():
    links = read_links(sys.argv[1])
    src = sys.argv[2]
    allowed = {name: closure(links, name) | {name} for name in links}
    include = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
    # Aravis and the GLib it brings stay behind the camera's own interface.
    aravis = re.compile(r'^\s*#\s*include\s+<(arv|glib|gio)[^>]*>')
    faults = []
    for root, _, files in os.walk(src):
        for file in sorted(files):
            if not file.endswith((".h", ".cpp")):
                continue
            path = os.path.relpath(os.path.join(root, file), src)
            own = library_of(path)
            if own not in allowed:  # not built in this configuration
                continue
            with open(os.path.join(src, path)) as f:
                for number, line in enumerate(f, 1):
                    if aravis.match(line) and own != "nivora_camera":
                        faults.append("%s:%d: only src/camera/ may include Aravis" %
                                      (path, number))
                    m = include.match(line)
                    if not m:
                        continue
                    target = library_of(m.group(1))
                    if target is not None and target not in allowed[own]:
                        faults.append("%s:%d: %s (%s) may not use %s" %
                                      (path, number, m.group(1), own, target))
    for fault in faults:
        print(fault)
    print("%d includes cross a seam the build does not allow" % len(faults))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
