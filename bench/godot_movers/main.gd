# Generates N swaying props on a 100-wide grid 4 units apart, each with a mesh instance and, with
# --collider=1, a static body with a 1 x 1 x 1 box, as bench/framecost_bench.cpp does; lets the
# frames run at a fixed 1/60 s, then prints the wall time of the measured frames per frame and per
# prop.
extends Spatial

const WARMUP = 60
var movers = 10000
var collider = false
var frames = 600
var frame = 0
var started = 0

func _ready():
	for arg in OS.get_cmdline_args():
		if arg.begins_with("--movers="):
			movers = int(arg.split("=")[1])
		elif arg.begins_with("--collider="):
			collider = arg.split("=")[1] == "1"
		elif arg.begins_with("--frames="):
			frames = int(arg.split("=")[1])
	var script = load("res://mover.gd")
	for i in range(movers):
		var prop = Spatial.new()
		prop.translation = Vector3((i % 100) * 4, 0, (i / 100) * 4)
		prop.set_script(script)
		prop.add_child(MeshInstance.new())
		if collider:
			var body = StaticBody.new()
			var shape = CollisionShape.new()
			shape.shape = BoxShape.new()
			shape.shape.extents = Vector3(0.5, 0.5, 0.5)
			body.add_child(shape)
			prop.add_child(body)
		add_child(prop)

func _process(_delta):
	frame += 1
	if frame == WARMUP:
		started = OS.get_ticks_usec()
	elif frame == WARMUP + frames:
		var per_frame = float(OS.get_ticks_usec() - started) / frames
		print("movers %d collider %d: %.1f us a frame, %.1f ns a prop" % [movers, int(collider), per_frame, per_frame * 1000.0 / movers])
		get_tree().quit()
