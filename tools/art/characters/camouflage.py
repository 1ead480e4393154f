"""Camouflage blotches painted into vertex colours: each facet takes one of three shades, chosen
by the cell of space it lies in, so neighbouring facets group into patches."""

_SHADES = ((1.0, 1.0, 1.0), (0.74, 0.74, 0.74), (0.58, 0.58, 0.58))


def _cell_shade(x, y, z, seed, shades, size):
    cell = (int((x + 4) // size[0]), int((y + 4) // size[1]), int((z + 4) // size[2]))
    h = (cell[0] * 73856093) ^ (cell[1] * 19349663) ^ (cell[2] * 83492791) ^ (seed * 2654435761)
    return shades[(h & 0xFFFF) % len(shades)]


def camouflage(parts, materials, seed=1, shades=_SHADES, cell=None):
    """Tints the facets of the parts of the named materials in patches (in place): shades are RGB
    factors of the material's colour."""
    for name in materials:
        for part in parts.get(name, []):
            pos, col = part["positions"], part["colors"]
            for t in range(0, len(pos) // 9):
                cx = sum(pos[t * 9 + 3 * k] for k in range(3)) / 3
                cy = sum(pos[t * 9 + 3 * k + 1] for k in range(3)) / 3
                cz = sum(pos[t * 9 + 3 * k + 2] for k in range(3)) / 3
                shade = _cell_shade(cx, cy, cz, seed, shades, cell or (0.09, 0.11, 0.09))
                for k in range(3):
                    i = (t * 3 + k) * 4
                    col[i:i + 3] = [round(col[i + c] * shade[c], 4) for c in range(3)]
