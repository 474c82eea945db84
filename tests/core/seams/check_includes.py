#!/usr/bin/python3
"""Checks that every quoted #include under src/ names a header of the including file's own
library or of a library it links, directly or through others, and that no folder of src/
includes a header of a folder above it in FOLDER_LAYERS.

usage: check_includes.py LINKS_FILE SRC_DIR
LINKS_FILE: one line per library, "name: dep;dep;..." (written by CMake).
Prints each include that crosses a seam the build does not allow or runs up the folders;
exit status 1 if any.
"""
import os
import re
import sys

UI_DATA = {"dialog_template.h", "menu_template.h", "button_look.h", "events.h", "geometry.h"}
# The folders from the bottom up. A folder may include its own headers and those of the
# folders below it, never one above: the folders show the layers the link lists state, and a
# library that others use has a folder of its own rather than living inside a higher one.
FOLDER_LAYERS = ["platform", "resources", "tiffcodec", "pixelformat", "camera", "imagefile",
                 "slots", "dialogs", "settings", "workfolder", "viewstate", "analysis", "viewer",
                 "app", "cli", "demo"]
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
    if top == "slots":
        return "nivora_slot_signals"
    if top == "workfolder":
        return "nivora_workfolder"
    if top == "viewstate":
        return "nivora_viewstate"
    if top in CORES:
        if len(parts) > 2 and parts[1] == "windows":
            return "nivora_%s_windows" % top
        return CORES[top]
    return None


def folder_layer(path):
    """The place of a path's folder in FOLDER_LAYERS, or None outside them."""
    top = path.split("/")[0]
    return FOLDER_LAYERS.index(top) if top in FOLDER_LAYERS else None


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
            layer = folder_layer(path)
            if layer is None and own is not None:
                faults.append("%s: folder %s has no place in FOLDER_LAYERS" %
                              (path, path.split("/")[0]))
            with open(os.path.join(src, path)) as f:
                for number, line in enumerate(f, 1):
                    if aravis.match(line) and own != "nivora_camera":
                        faults.append("%s:%d: only src/camera/ may include Aravis" %
                                      (path, number))
                    m = include.match(line)
                    if not m:
                        continue
                    header = m.group(1)
                    target = library_of(header)
                    target_layer = folder_layer(header)
                    if layer is not None and target_layer is not None and target_layer > layer:
                        faults.append("%s:%d: %s runs up from %s/ to %s/" %
                                      (path, number, header, FOLDER_LAYERS[layer],
                                       FOLDER_LAYERS[target_layer]))
                    # A library not built in this configuration has no link list to hold.
                    if own in allowed and target is not None and target not in allowed[own]:
                        faults.append("%s:%d: %s (%s) may not use %s" %
                                      (path, number, header, own, target))
    for fault in faults:
        print(fault)
    print("%d includes cross a seam the build does not allow or run up the folders" %
          len(faults))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
