# The swaying prop: the same sway as the game's MovementController (moveY, speed 1.2, amplitude 1).
extends Spatial

var speed = 1.2
var amplitude = Vector3(0, 1, 0)
var counter = 0.0
var initial = Vector3()

func _ready():
	initial = translation

func _process(delta):
	counter += delta * speed
	translation = initial + amplitude * sin(counter)
