"""Times each locomotion cycle to the speed it is played at: a model is written once, the speed at
which its planted feet slide back under the body is measured from the file (report.stance_speed),
and each cycle is stretched so that speed is the speed the scripts move the character at. Played
at that speed, the feet stay where they touch the ground."""

from report import stance_speed


def stretched(clip, factor):
    """The clip slowed down by `factor` (> 1: slower), same motion and keys."""
    name, duration, keys, pose, loop = clip
    return (name, round(duration * factor, 3), keys, lambda t: pose(t / factor), loop)


def calibrate(write, path, clips, speeds, feet):
    """write(path, clips) writes the model; speeds: {clip name: metres a second}. Writes the model
    with its cycles retimed and returns {clip name: (seconds, measured speed)}."""
    write(path, clips)
    retimed, found = [], {}
    for clip in clips:
        name, duration = clip[0], clip[1]
        if name in speeds:
            measured = stance_speed(path, name, duration, feet)
            clip = stretched(clip, measured / speeds[name])
        retimed.append(clip)
    write(path, retimed)
    for clip in retimed:
        if clip[0] in speeds:
            found[clip[0]] = (clip[1], round(stance_speed(path, clip[0], clip[1], feet), 2))
    return retimed, found


def lowest_point(path, clip, time):
    from preview import posed_triangles
    return min(p[1] for tri, _ in posed_triangles(path, clip, time) for p in tri)


def settle(write, path, clips, name="Die"):
    """Rewrites the model so the clip `name` ends lying on the ground: what its last pose has
    below (or above) y = 0 is made up by raising (or lowering) the root over the clip. The
    clothes and gear of each figure lie differently, so each model gets its own settling."""
    clip = next((c for c in clips if c[0] == name), None)
    if clip is None:
        return clips
    write(path, clips)
    _, duration, keys, pose, loop = clip
    lift = -lowest_point(path, name, duration)

    def settled(t, pose=pose):
        p = dict(pose(t))
        x, y, z = p.get("@root", (0, 0, 0))
        ramp = min(1.0, t / (0.75 * duration))
        p["@root"] = (x, y + lift * ramp * ramp * (3 - 2 * ramp), z)
        return p
    clips = [(n, d, k, settled, lp) if n == name else (n, d, k, ps, lp) for n, d, k, ps, lp in clips]
    write(path, clips)
    return clips
