#!/usr/bin/env python3
"""Builds the maps of levels 19 to 29 and 47 to 50 (assets/levels/level_NN.tmj) from the
layouts below.

Every map has the parts today's levels have (side walls, the drain, the drop template, the
cannon, the glass or the boss) drawn with the game's procedural pictures; the layouts add the
crates, belts, boosters, pins and tanks of each level. Coordinates are Tiled pixels of the
1080 x 1920 map (y down). Run it again after changing a layout, then replay the level:

    python3 scripts/level_maps.py            # every level here
    python3 scripts/level_maps.py 21 23      # only these
    build/sluice --headless --level 21 --autoplay

The recorded solution and failing input beside each map are written by hand (or with
--record), not here.
"""
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
LEVELS = os.path.join(HERE, '..', 'assets', 'levels')

WALL = '#ff2b3a55'
DRAIN = '#ff1b2538'
LEDGE = '#ff4a5d80'
TANK = '#ff5a6f96'


def prop(name, value):
    kind = {bool: 'bool', int: 'int', float: 'float', str: 'string'}[type(value)]
    if isinstance(value, str) and value.startswith('#') and len(value) == 9:
        kind = 'color'
    return {'name': name, 'type': kind, 'value': value}


def obj_ref(name, target_id):
    return {'name': name, 'type': 'object', 'value': target_id}


class Map:
    def __init__(self, background, title, hint=None, **info):
        self.next_id = 1
        self.next_layer = 1
        self.layers = []
        self.info = [prop('levelBgColor', background),
                     dict(prop('_environmentType', 'none'), propertytype='EnvironmentType'),
                     prop('title', title)]
        if hint:  # shown under the title the first time the level is played
            self.info.append(prop('hint', hint))
        for k, v in info.items():
            self.info.append(prop(k, v))

    # ---- building blocks ----
    def new_id(self):
        i = self.next_id
        self.next_id += 1
        return i

    def layer(self, name, objects, cls=None, props=(), parent=None):
        layer = {'id': self.next_layer, 'name': name, 'type': 'objectgroup', 'opacity': 1,
                 'visible': True, 'x': 0, 'y': 0, 'draworder': 'index', 'objects': objects}
        self.next_layer += 1
        if cls:
            layer['class'] = cls
        if props:
            layer['properties'] = list(props)
        (parent if parent is not None else self.layers).append(layer)
        return layer

    def group(self, name, cls=None, props=()):
        g = {'id': self.next_layer, 'name': name, 'type': 'group', 'opacity': 1, 'visible': True,
             'x': 0, 'y': 0, 'layers': []}
        self.next_layer += 1
        if cls:
            g['class'] = cls
        if props:
            g['properties'] = list(props)
        self.layers.append(g)
        return g['layers']

    def obj(self, name, x, y, w=0, h=0, cls='', rotation=0, shape=None, props=()):
        o = {'id': self.new_id(), 'name': name, 'type': cls, 'x': x, 'y': y, 'width': w,
             'height': h, 'rotation': rotation, 'visible': True}
        if shape == 'point':
            o['point'] = True
        elif shape == 'ellipse':
            o['ellipse'] = True
        elif shape is not None:
            o['polygon'] = [{'x': px, 'y': py} for px, py in shape]
        if props:
            o['properties'] = list(props)
        return o

    def point(self, name, x, y, rotation=0, cls='', props=()):
        return self.obj(name, x, y, cls=cls, rotation=rotation, shape='point', props=props)

    def box(self, name, x, y, w, h, color=LEDGE, sprite='rounded', rotation=0, extra=()):
        return self.obj(name, x, y, w, h, rotation=rotation,
                        props=[prop('sprite', sprite), prop('color', color)] + list(extra))

    def text(self, name, x, y, w, h, text, size=0.45, color='#c0ffffff'):
        return self.obj(name, x, y, w, h, cls='WorldText',
                        props=[prop('collider', False), prop('text', text),
                               prop('letterSize', size), prop('color', color)])

    # ---- the parts every level has ----
    def frame(self, extra=()):
        objects = [self.box('wall left', -30, 0, 30, 1920, WALL, 'box'),
                   self.box('wall right', 1080, 0, 30, 1920, WALL, 'box')]
        drain = self.obj('drain', -30, 1920, 1140, 60, cls='WaterDestroyer',
                         props=[prop('trigger', True), prop('sprite', 'box'),
                                prop('color', DRAIN)])
        self.layer('Walls', objects + [drain] + list(extra))
        self.layer('Templates', [self.drop_template()])

    def drop_template(self):
        """The water drop the cannon and the pools copy (made by the first that needs it)."""
        if not hasattr(self, 'drop'):
            self.drop = self.obj('drop', 490, 910, 60, 60, shape='ellipse',
                                 props=[prop('layer', 9), prop('body', 'liquid'),
                                        prop('friction', 0.05)])
        return self.drop

    def glass(self, x, y, w=256, h=280, name='Glass', extra=()):
        """A glass whose left wall's outer edge is at x and whose rim is at y."""
        inner = w - 32
        parts = [
            self.obj(name + ' floor', x + 8, y + h - 8, w - 16, 16,
                     props=[prop('sprite', 'glass'), prop('drawOrder', 5)]),
            self.obj(name + ' left', x, y, 16, h, props=[prop('sprite', 'glass'),
                                                          prop('drawOrder', 5)]),
            self.obj(name + ' right', x + w - 16, y, 16, h,
                     props=[prop('sprite', 'glass'), prop('drawOrder', 5)]),
        ]
        percent = self.obj(name + ' percent', x + w / 2 - 70, y - 80, 140, 60, cls='WorldText',
                           props=[prop('collider', False), prop('text', '0'),
                                  prop('letterSize', 0.6)])
        splash = self.point(name + ' splash', x + w / 2, y + 20, cls='ParticleEffect',
                            props=[prop('style', 'Splash')])
        rays = self.obj(name + ' rays', x - 64, y - 56, w + 128, h + 112,
                        props=[prop('collider', False), prop('active', False),
                               prop('sprite', 'rays'), prop('drawOrder', 1)])
        trigger = self.obj(name, x + 24, y + 25, inner - 16, h - 30, cls='WaterTrigger',
                           props=[prop('trigger', True), obj_ref('_countTxt', percent['id']),
                                  obj_ref('splash', splash['id']), obj_ref('rays', rays['id'])]
                           + list(extra))
        return parts + [percent, splash, rays, trigger]

    def boss(self, x, y, w=256, h=260):
        """A boss target: a glass-less cup the boss sits in, its health bar above it."""
        parts = [
            self.obj('Glass floor', x + 8, y + h - 8, w - 16, 16,
                     props=[prop('sprite', 'glass'), prop('drawOrder', 5)]),
            self.obj('Glass left', x, y, 16, h, props=[prop('sprite', 'glass'),
                                                        prop('drawOrder', 5)]),
            self.obj('Glass right', x + w - 16, y, 16, h,
                     props=[prop('sprite', 'glass'), prop('drawOrder', 5)]),
        ]
        splash = self.point('Glass splash', x + w / 2, y + 20, cls='ParticleEffect',
                            props=[prop('style', 'Splash')])
        rays = self.obj('Glass rays', x - 76, y - 44, w + 152, h + 88,
                        props=[prop('collider', False), prop('active', False),
                               prop('sprite', 'rays'), prop('drawOrder', 1)])
        size = min(w - 28, h - 16)
        boss = self.obj('Boss', x + (w - size) / 2, y + h - 12 - size, size, size,
                        props=[prop('collider', False), prop('sprite', 'boss'),
                               prop('animator', True), prop('drawOrder', 4)])
        puff = self.point('Boss puff', x + w / 2, y + h - 12 - size / 2, cls='ParticleEffect',
                          props=[prop('style', 'Puff'), prop('color', '#ffe8f0ff'),
                                 prop('duration', 0.8), prop('rate', 160.0), prop('speed', 2.5),
                                 prop('lifetime', 1.4), prop('size', 0.6)])
        back = self.obj('Boss health back', x, y - 50, w, 34,
                        props=[prop('collider', False), prop('sprite', 'rounded'),
                               prop('color', '#ff301822'), prop('drawOrder', 7)])
        bar_pivot = self.point('pivot', x + 6, y - 33)
        bar = self.obj('Boss health', x + 6, y - 44, w - 12, 22,
                       props=[prop('collider', False), prop('sprite', 'rounded'),
                              prop('color', '#ffe8402a'), prop('drawOrder', 8)])
        trigger = self.obj('Glass', x + 24, y + 25, w - 48, h - 30, cls='WaterTrigger',
                           props=[prop('trigger', True), obj_ref('splash', splash['id']),
                                  obj_ref('rays', rays['id']), prop('isboss', True),
                                  obj_ref('boss', boss['id']),
                                  obj_ref('bossHBar', bar_pivot['id']),
                                  obj_ref('bossDesroyEffect', puff['id'])])
        self.boss_bar = [bar_pivot, bar]
        return parts + [splash, rays, trigger, boss, puff, back]

    def props_with_boss(self, props, x, y, w=270, h=280):
        """The props layer with the boss's cup at (x, y), and the boss's health bar."""
        self.layer('Props', props + self.boss(x, y, w, h))
        self.layer('Boss Health', self.boss_bar)

    def cannon(self, x, y, rotation, velocity, interactable=False, kind=3, coins=None,
               liquid=None):
        """The cannon on its mount at (x, y); rotation is Tiled's (clockwise degrees, 0 aims
        right, -90 straight up)."""
        ids = {}
        pivot = self.point('pivot', x, y)
        base = self.obj('cannon Base', x - 75, y - 25, 150, 110,
                        props=[prop('collider', False), prop('sprite', 'cannon_base'),
                               prop('drawOrder', 6)])
        counter = self.obj('counter', x - 50, y + 15, 100, 50, cls='WorldText',
                           props=[prop('collider', False), prop('text', '100'),
                                  prop('letterSize', 0.45), prop('drawOrder', 7)])
        water = self.point('Water', x, y)
        a = math.radians(rotation)
        c, s = math.cos(a), math.sin(a)

        def turned(dx, dy):
            return x + dx * c - dy * s, y + dx * s + dy * c

        bx, by = turned(-10, -35)
        muzzle = turned(150, 0)
        barrel_pivot = self.point('pivot', x, y, rotation)
        body = self.obj('Cannon Body', round(bx, 3), round(by, 3), 160, 70, rotation=rotation,
                        props=[prop('collider', False), prop('sprite', 'cannon_barrel'),
                               prop('drawOrder', 5)])
        gen = self.point('genPoint', muzzle[0], muzzle[1], rotation)
        spray = self.point('spray', muzzle[0], muzzle[1], rotation, cls='ParticleEffect',
                           props=[prop('style', 'Spray'), prop('looping', True)])
        barrel = [barrel_pivot, body, gen, spray]
        if interactable:
            hx, hy = turned(30, -60)
            barrel.append(self.obj('canon_Collider', round(hx, 3), round(hy, 3), 120, 120,
                                   rotation=rotation, shape='ellipse',
                                   props=[prop('trigger', True)]))
        props = [obj_ref('canonBody', barrel_pivot['id']), obj_ref('genPoint', gen['id']),
                 obj_ref('countText', counter['id']), obj_ref('waterContainer', water['id']),
                 obj_ref('genEffect', spray['id']), prop('canonInteractable', interactable),
                 prop('velocityFactor', float(velocity)), prop('type', kind),
                 obj_ref('waterParticle3', self.drop['id']),
                 obj_ref('waterParticle2', self.drop['id']),
                 obj_ref('waterParticle', self.drop['id'])]
        if coins is not None:
            props.append(obj_ref('coinParticleRef', coins['id']))
        if liquid is not None:  # what the cannon pours: "coins", "lava", ... (water unset)
            props.append(dict(prop('liquid', liquid), propertytype='LiquidKind'))
        group = self.group('Cannon', 'WaterCreator', props)
        self.layer('parts', [pivot, base, counter, water], parent=group)
        self.layer('Barrel', barrel, parent=group)
        self.pivot = (x, y)
        self.rotation = rotation

    def aim(self, start, to_rotation, step=0.05):
        """Input script lines that drag the barrel by its handle from where it points to
        to_rotation (Tiled degrees), starting at game time `start`."""
        def world(angle, radius):
            a = math.radians(angle)
            px = self.pivot[0] + radius * math.cos(a)
            py = self.pivot[1] + radius * math.sin(a)
            return (px - 540) / 100, (960 - py) / 100

        # Pressed on the handle, then dragged further out: near the pivot the barrel waits.
        lines = ['%.2f press world %.3f %.3f' % ((start,) + world(self.rotation, 90))]
        count = max(2, int(abs(to_rotation - self.rotation) / 6) + 1)
        t = start
        for i in range(1, count + 1):
            t += step
            angle = self.rotation + (to_rotation - self.rotation) * i / count
            lines.append('%.2f move world %.3f %.3f' % ((t,) + world(angle, 240)))
        lines.append('%.2f release' % (t + step))
        return lines

    # ---- props ----
    def crate(self, name, x, y, size=80, weight=0.6, upright=False):
        extra = [prop('fixedRotation', True)] if upright else []
        return self.obj(name, x, y, size, size, cls='Crate',
                        props=[prop('body', 'dynamic'), prop('sprite', 'crate'),
                               prop('drawOrder', 4), prop('friction', 0.3),
                               prop('weight', float(weight))] + extra)

    def belt(self, name, x, y, w, speed, h=40, rotation=0, tappable=False):
        extra = [prop('tappable', True)] if tappable else []
        return self.obj(name, x, y, w, h, cls='Belt', rotation=rotation,
                        props=[prop('sprite', 'belt'), prop('drawOrder', 3),
                               prop('friction', 1.0), prop('speed', float(speed))] + extra)

    def booster(self, name, x, y, w, h, rotation, speed, pull=20.0):
        """A booster zone; its direction is its right axis (rotation 0 pushes right, -90 up)."""
        zone = self.obj(name, x, y, w, h, cls='Booster', rotation=rotation,
                        props=[prop('trigger', True), prop('sprite', 'rounded'),
                               prop('color', '#5040e0ff'), prop('drawOrder', 2),
                               prop('speed', float(speed)), prop('pull', float(pull))])
        # Arrows along the direction, through the zone's centre.
        a = math.radians(rotation)
        cx = x + (w / 2) * math.cos(a) - (h / 2) * math.sin(a)
        cy = y + (w / 2) * math.sin(a) + (h / 2) * math.cos(a)
        tw, th = 120, 60
        tx = cx - (tw / 2) * math.cos(a) + (th / 2) * math.sin(a)
        ty = cy - (tw / 2) * math.sin(a) - (th / 2) * math.cos(a)
        arrows = self.obj(name + ' arrows', round(tx, 3), round(ty, 3), tw, th, cls='WorldText',
                          rotation=rotation,
                          props=[prop('collider', False), prop('text', '>>>'),
                                 prop('letterSize', 0.5), prop('color', '#c0e8f4ff'),
                                 prop('drawOrder', 3)])
        return [zone, arrows]

    def booster_at(self, name, cx, cy, w, h, rotation, speed, pull=20.0):
        """A booster centred on (cx, cy)."""
        a = math.radians(rotation)
        x = cx - (w / 2) * math.cos(a) + (h / 2) * math.sin(a)
        y = cy - (w / 2) * math.sin(a) - (h / 2) * math.cos(a)
        return self.booster(name, round(x, 3), round(y, 3), w, h, rotation, speed, pull)

    def pin(self, name, x, y, length, target, vertical=False, rotation=0):
        """A pin that slides out to the point `target` (Tiled px) when tapped."""
        end = self.point(name + ' target', target[0], target[1])
        w, h = (26, length) if vertical else (length, 26)
        pin = self.obj(name, x, y, w, h, cls='PinPuller',
                       rotation=rotation,
                       props=[prop('tag', 'Pin'), prop('sprite', 'pin'), prop('drawOrder', 6),
                              obj_ref('targetPoint', end['id'])])
        return [end, pin]

    def portal(self, name, x, y, size, way_out, color='#ff3cc8ff', exit_color='#ffff9a3c'):
        """A portal's ring with its top-left at (x, y), and its exit ring round `way_out`
        (x, y, rotation: Tiled degrees, 90 sends the water down)."""
        out = self.point(name + ' way out', way_out[0], way_out[1], way_out[2])
        ring = self.obj(name + ' exit ring', way_out[0] - 60, way_out[1] - 60, 120, 120,
                        props=[prop('collider', False), prop('sprite', 'ring'),
                               prop('color', exit_color)])
        entry = self.obj(name, x, y, size, size, cls='Teleport',
                         props=[prop('trigger', True), obj_ref('wayOut', out['id']),
                                prop('type', 1), prop('sprite', 'ring'), prop('color', color)])
        return [out, ring, entry]

    def pool(self, name, x, y, w, h, liquid):
        """A rectangle the level fills with `liquid` at rest before its first frame."""
        return self.obj(name, x, y, w, h, cls='LiquidPool',
                        props=[prop('trigger', True), obj_ref('drop', self.drop_template()['id']),
                               dict(prop('liquid', liquid), propertytype='LiquidKind')])

    def write(self, number):
        m = {'compressionlevel': -1, 'width': 108, 'height': 192, 'tilewidth': 10,
             'tileheight': 10, 'infinite': False, 'orientation': 'orthogonal',
             'renderorder': 'right-down', 'tiledversion': '1.10.2', 'type': 'map',
             'version': '1.10', 'class': 'LevelInfo', 'properties': self.info,
             'layers': self.layers, 'tilesets': [], 'nextobjectid': self.next_id,
             'nextlayerid': self.next_layer}
        path = os.path.join(LEVELS, 'level_%02d.tmj' % number)
        with open(path, 'w') as f:
            json.dump(m, f, indent=1)
            f.write('\n')
        return path


# ---- the levels ----

def crate_pit(m, top, right_end, lip_height):
    """A ledge at `top` with a pit a crate fits in, its drain hole narrower than the crate,
    and a beam over the pit's far side that stops the crate and lets the water under it."""
    return [m.box('ledge left', 70, top, 350, 40),
            m.box('ledge right', 530, top, right_end - 530, 40),
            m.box('pit left', 420, top, 10, 110, WALL),
            m.box('pit right', 530, top, 10, 110, WALL),
            m.box('beam', 522, top - 340, 26, 290),
            m.box('ledge lip', 70, top - lip_height, 16, lip_height, WALL),
            m.box('pit lip left', 430, top + 90, 24, 20, WALL),
            m.box('pit lip right', 510, top + 90, 20, 20, WALL)]


def level_19():
    """Water pushes crates: with the pin out, the stream shoves the crate into the pit, where it
    plugs the drain and the water runs over it on to the glass."""
    m = Map('#ff3a3350', 'Shove the Crate',
            'Water pushes crates: a light one slides ahead of the stream.')
    m.frame(crate_pit(m, 1240, 760, 70))
    m.layer('Props', [m.crate('crate', 300, 1156, 84, 0.3, upright=True)]
            + m.pin('pin', 400, 960, 280, (413, 640), vertical=True)
            + m.glass(740, 1360, 256, 280))
    m.cannon(150, 1150, 12, 8)
    return m


def level_20():
    """Boss: a tank, a pin and a crate. The tank's water, let go, shoves the crate into the
    pit; over it the water reaches the boss."""
    m = Map('#ff402a3a', 'The Crate Dam', isBossLevel=True)
    m.frame([m.box('tank left', 120, 860, 24, 330, TANK, 'glass'),
             m.box('tank right', 400, 860, 24, 330, TANK, 'glass')] + crate_pit(m, 1300, 710, 110))
    pin = m.pin('pin', 130, 1180, 290, (900, 1193))
    m.props_with_boss(pin + [m.crate('crate', 320, 1216, 84, 0.3, upright=True)], 720, 1440)
    m.cannon(170, 700, 55, 4)
    return m


def level_21():
    """Belts carry water: this one runs to the drain until the player taps it round."""
    m = Map('#ff2f3f4f', 'Turn the Belt',
            'A belt carries water along it. Tap it to turn it round.')
    m.frame()
    hint = m.text('hint', 70, 1180, 700, 60, 'Tap the belt to turn it round')
    m.layer('Props', [m.belt('belt', 100, 1080, 640, -4, tappable=True), hint]
            + m.glass(780, 1400, 256, 280))
    m.cannon(330, 780, 80, 3)
    return m


def level_22():
    """Belt and pins: the belt carries the tank's water to the glass, once the gate at its end
    is out of the way; let go too soon, the water piles at the gate and spills off the back."""
    m = Map('#ff26404a', 'Gate at the End')
    m.frame([m.box('tank left', 120, 860, 24, 330, TANK, 'glass'),
             m.box('tank right', 400, 860, 24, 330, TANK, 'glass')])
    props = (m.pin('tank pin', 130, 1180, 290, (900, 1193))
             + m.pin('gate', 714, 1150, 260, (727, 760), vertical=True)
             + [m.belt('belt', 20, 1410, 740, 5)]
             + m.glass(770, 1560, 256, 280))
    m.layer('Props', props)
    m.cannon(170, 700, 55, 4)
    return m


def level_23():
    """Boosters speed water up: the stream clears the wall only through the booster."""
    m = Map('#ff30284a', 'Through the Booster',
            'Water through a booster flies on fast, the way its arrows point.')
    m.frame([m.box('cannon shelf', 40, 1560, 230, 30), m.box('wall', 600, 1320, 40, 580, WALL)])
    m.layer('Props', m.booster_at('booster', 370, 1410, 150, 110, -55, 14, 40.0)
            + m.glass(770, 1460, 256, 300))
    m.cannon(150, 1500, 40, 5, interactable=True)
    return m


def level_24():
    """Booster and lob: over the first wall by aiming high; the trough runs the water down to
    the booster by the second wall, which throws it up and over into the glass."""
    m = Map('#ff2a3a52', 'Lob into the Booster')
    m.frame([m.box('cannon shelf', 40, 1660, 230, 30),
             m.box('first wall', 360, 1440, 40, 460),
             m.box('trough', 400, 1760, 300, 30, rotation=10),
             m.box('second wall', 690, 1540, 40, 360)])
    m.layer('Props', m.booster_at('booster', 610, 1700, 240, 150, -70, 15, 40.0)
            + m.glass(760, 1500, 280, 280))
    m.cannon(150, 1600, -10, 11, interactable=True)
    return m


def level_27():
    """Two tanks in order: the upper tank's pin lets its water into the lower tank; the lower
    tank's side pin lets it down the chute to the glass, its floor pin to the drain."""
    m = Map('#ff2c3f55', 'Two Tanks in Order',
            'A tank holds its water until its pin is pulled.')
    m.frame([m.box('upper tank left', 120, 760, 24, 300, TANK, 'glass'),
             m.box('upper tank right', 400, 760, 24, 300, TANK, 'glass'),
             m.box('lower tank left', 80, 1160, 24, 320, TANK, 'glass'),
             m.box('lower tank right', 600, 1160, 24, 200, TANK, 'glass'),
             m.box('chute', 620, 1470, 260, 26, rotation=20)])
    props = (m.pin('upper pin', 130, 1050, 290, (900, 1063))
             + m.pin('floor pin', 90, 1470, 520, (1300, 1483))
             + m.pin('side pin', 604, 1350, 140, (610, 1000), vertical=True)
             + m.glass(780, 1580, 256, 280))
    m.layer('Props', props)
    m.cannon(170, 560, 55, 4)
    return m


def level_28():
    """Water that pools first: the awning keeps the stream off the glass; poured into the
    basin, the water fills it and spills over its low lip into the glass."""
    m = Map('#ff2a4448', 'Fill the Basin First',
            'Water fills a basin before it spills over its low side.')
    m.frame([m.box('cannon shelf', 110, 760, 170, 30),
             m.box('basin left', 330, 880, 24, 260, TANK, 'glass'),
             m.box('basin floor', 330, 1120, 320, 24, TANK, 'glass'),
             m.box('basin lip', 626, 1000, 24, 130, TANK, 'glass'),
             m.box('spill guard', 690, 900, 20, 350),
             m.box('spill cap', 640, 950, 70, 16),
             m.box('awning', 690, 1250, 390, 30)])
    m.layer('Props', m.glass(610, 1460, 300, 300))
    m.cannon(190, 700, 130, 9, interactable=True)
    return m


def level_29():
    """Tank, crate and switch: the tank's water shoves the crate onto the switch at the end of
    the ledge, which slides the lid off the glass; the water runs over the curb and in."""
    m = Map('#ff3b3048', 'Press the Switch',
            'A crate pushed onto the switch slides the lid off the glass.')
    m.frame([m.box('tank left', 100, 760, 24, 330, TANK, 'glass'),
             m.box('tank right', 380, 760, 24, 330, TANK, 'glass'),
             m.box('ledge', 60, 1250, 670, 40), m.box('ledge lip', 60, 1100, 16, 150),
             m.box('curb', 640, 1226, 20, 24)])
    lid_goal = m.point('lid goal', 1500, 1409)
    lid = m.obj('lid', 690, 1398, 290, 22, cls='TriggerBaseObjectMove',
                props=[prop('sprite', 'rounded'), prop('color', '#ff8a9bb8'),
                       obj_ref('pnt', lid_goal['id']), prop('duration', 0.6),
                       prop('drawOrder', 6)])
    crate = m.crate('crate', 440, 1166, 84, 2.0, upright=True)
    switch = m.obj('switch', 570, 1210, 70, 40, cls='ButtonTrigger',
                   props=[prop('trigger', True), prop('sprite', 'button'),
                          prop('color', '#ffd04848'), prop('drawOrder', 3),
                          obj_ref('objectToRespond', lid['id']),
                          obj_ref('objectTrigger', crate['id'])])
    m.layer('Props', m.pin('pin', 110, 1080, 290, (900, 1093)) + [crate, switch, lid_goal, lid]
            + m.glass(690, 1420, 290, 300))
    m.cannon(150, 560, 55, 4)
    return m


def level_25():
    """Boss: the belt, turned round, carries the water against the wall; it falls into the
    booster at its foot, which throws it over the wall onto the boss."""
    m = Map('#ff3f2a44', 'Belt, Booster, Boss', isBossLevel=True)
    m.frame([m.box('wall', 730, 1150, 40, 750), m.box('booster floor', 560, 1500, 170, 30),
             m.box('booster lip', 560, 1330, 20, 170)])
    m.props_with_boss([m.belt('belt', 100, 1080, 520, -4, tappable=True)]
                      + m.booster_at('booster', 650, 1410, 160, 150, -80, 18, 40.0), 790, 1450)
    m.cannon(330, 780, 80, 3)
    return m


def level_26():
    """Bonus: twenty seconds to pour the coins onto the belt, which carries them to the glass;
    a wide stream aimed anywhere on the belt pays."""
    m = Map('#ff4a3a22', 'Coin Conveyor', timerLevel=True, timerSeconds=20,
            isBonusLevel=True)
    m.frame([m.box('cannon shelf', 110, 1210, 170, 30), m.box('glass shelf', 760, 1720, 320, 30)])
    m.layer('Props', [m.belt('belt', 300, 1300, 460, 4)]
            + m.glass(770, 1440, 290, 280, 'Coin Glass', extra=[prop('isBonus', True)]))
    m.cannon(190, 1150, 130, 8, interactable=True, liquid='coins')
    return m


def poison_lid(m, tank_x, lid_y, guard=False):
    """A tank of poison over a pin that lies as a sloping lid over the target: the poison runs
    down the lid into the chute by the right wall, whose wall keeps its splashes off the
    target. With `guard`, the tank's left side reaches down to just over the lid, so that no
    splash flies off the lid's high end. Returns the walls and the props (tank pin, lid)."""
    left = 240
    if guard:  # the lid's top runs down at 13 degrees from (520, lid_y)
        left = round(lid_y + (tank_x - 520) * math.tan(math.radians(13))) - 6 - 760
    walls = [m.box('poison tank left', tank_x, 760, 24, left, TANK, 'glass'),
             m.box('poison tank right', tank_x + 260, 760, 24, 240, TANK, 'glass'),
             m.box('chute wall', 880, lid_y + 90, 20, 1920 - lid_y - 90, WALL)]
    props = (m.pin('tank pin', tank_x + 10, 990, 264, (-700, 1003))
             + m.pin('lid', 520, lid_y, 500, (1800, lid_y + 100), rotation=13)
             + [m.pool('poison pool', tank_x + 24, 860, 236, 128, 'poison')])
    return walls, props


def level_47():
    """Poison kept out by the order of pins: the tank's pin first, while the lid still covers
    the glass, so that the poison runs down the lid into the chute; then the lid, then pour."""
    m = Map('#ff2a3a2c', 'Lid before Poison',
            'The lid sheds what falls on it: pull the pins in the right order.')
    walls, props = poison_lid(m, 560, 1170)
    m.frame(walls)
    m.layer('Props', props + m.glass(572, 1530, 296, 220))
    m.cannon(160, 1710, -71, 22)
    return m


def lava_pit(m, x, top):
    """A pit 100 px wide between x and x + 120 under the level `top`, full of lava."""
    return ([m.box('lava pit left', x, top, 10, 110, WALL),
             m.box('lava pit right', x + 110, top, 10, 110, WALL),
             m.box('lava pit floor', x, top + 100, 120, 12, WALL)],
            m.pool('lava pool', x + 11, top + 12, 98, 86, 'lava'))


def level_48():
    """Lava and a belt: the belt, turned round, carries the water into the lava pit at its end;
    the pit hardens into stone and the belt's water runs over it to the glass."""
    m = Map('#ff3a2a30', 'Belt over the Lava')
    walls, lava = lava_pit(m, 620, 1080)
    m.frame(walls + [m.box('ledge', 740, 1080, 60, 40)])
    m.layer('Props', [m.belt('belt', 100, 1080, 520, -4, tappable=True), lava]
            + m.glass(780, 1400, 256, 280))
    m.cannon(330, 780, 80, 3)
    return m


def level_49():
    """Coins and water: the cannon's coins, aimed up into the portal, fall out of it into the
    chest beyond the wall; the tank's water, let out by its pin, falls into the glass. Both
    must be full."""
    m = Map('#ff2d2a48', 'Gold and Water',
            'Fill both: coins go only in the chest, water in the glass.')
    m.frame([m.box('high wall', 600, 200, 40, 1720),
             m.box('tank left', 60, 420, 24, 300, TANK, 'glass'),
             m.box('tank right', 296, 420, 24, 300, TANK, 'glass')])
    glass = m.glass(50, 900, 280, 250, extra=[prop('isMultipleDestinations', True)])
    chest = m.glass(712, 1420, 256, 280, 'Chest',
                    extra=[prop('isBonus', True), prop('isMultipleDestinations', True)])
    glass[-1]['properties'].append(obj_ref('_otherWaterTrigger', chest[-1]['id']))
    chest[-1]['properties'].append(obj_ref('_otherWaterTrigger', glass[-1]['id']))
    for part in chest[:3]:
        part['properties'].append(prop('color', '#ffffd35a'))
    m.layer('Props', m.portal('portal', 270, 1290, 200, (840, 1120, 90))
            + m.pin('tank pin', 70, 710, 240, (-600, 723))
            + [m.pool('water', 84, 470, 212, 238, 'water')] + glass + chest)
    m.cannon(160, 1710, -35, 15, interactable=True, liquid='coins')
    return m


def level_50():
    """Boss: the lid over the boss sheds the poison into the chute; then the tank's rush
    hardens the lava pit into stone, runs over it and soaks the boss."""
    m = Map('#ff3a2438', 'Boss: Poison and Lava', isBossLevel=True)
    walls, props = poison_lid(m, 600, 1170, guard=True)
    pit, lava = lava_pit(m, 420, 1400)
    m.frame(walls + pit + [m.box('tank left', 120, 960, 24, 330, TANK, 'glass'),
                           m.box('tank right', 400, 960, 24, 330, TANK, 'glass'),
                           m.box('ledge left', 70, 1400, 350, 40),
                           m.box('ledge right', 540, 1400, 100, 40),
                           m.box('ledge lip', 70, 1290, 16, 110, WALL)])
    m.props_with_boss(props + [lava] + m.pin('pin', 130, 1280, 290, (-600, 1293)), 600, 1560)
    m.cannon(170, 800, 55, 4)
    return m


LAYOUTS = {19: level_19, 20: level_20, 21: level_21, 22: level_22, 23: level_23, 24: level_24,
           25: level_25, 26: level_26, 27: level_27,
           28: level_28, 29: level_29, 47: level_47, 48: level_48, 49: level_49, 50: level_50}


def aim_lines(number, start, to_rotation):
    m = LAYOUTS[number]()
    return m.aim(start, to_rotation)


def main(argv):
    if argv[:1] == ['--aim']:
        # --aim N START TO: the drag that turns level N's barrel, for its input scripts
        print('\n'.join(aim_lines(int(argv[1]), float(argv[2]), float(argv[3]))))
        return
    numbers = [int(a) for a in argv] or sorted(LAYOUTS)
    for n in numbers:
        print(LAYOUTS[n]().write(n))


if __name__ == '__main__':
    main(sys.argv[1:])
