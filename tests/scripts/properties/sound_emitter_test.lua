-- setSound_emitterInfo and getSound_emitterInfo: place, name, pitch and volume bounds, playing without
-- a sample, and handles of deleted emitters.
loadScript("Data/testlib/check.lua")

local pack = check.pack
local s = make(qvx7_sound_emitter, "hum")
local t = make(qvx7_sound_emitter, "buzz")

setSound_emitterInfo(s, QVX7_POSITION, 1, 2, 3)
local x, y, z = getSound_emitterInfo(s, QVX7_POSITION)
check.that(x == 1 and y == 2 and z == 3, "position")
check.eq(getSound_emitterInfo(s, QVX7_NAME), "hum", "name")
setSound_emitterInfo(s, QVX7_NAME, "buzz")
check.eq(getSound_emitterInfo(s, QVX7_NAME), "hum", "a taken name is refused")
setSound_emitterInfo(s, QVX7_NAME, string.rep("h", 300))
check.eq(getSound_emitterInfo(s, QVX7_NAME), "hum", "a name too long for the field is refused")

-- Without a sample: play and loop do nothing, stop reads true; an unknown sample leaves none.
setSound_emitterInfo(s, QVX7_SAMPLE, "Data/no such sound.ogg")
check.eq(getSound_emitterInfo(s, QVX7_SAMPLE), "", "no sample")
setSound_emitterInfo(s, QVX7_PLAY)
setSound_emitterInfo(s, QVX7_LOOP, true)
check.eq(getSound_emitterInfo(s, QVX7_STOP), true, "not playing")
setSound_emitterInfo(s, QVX7_STOP)
check.eq(getSound_emitterInfo(s, QVX7_STOP), true, "still stopped")
for _, key in ipairs({QVX7_PITCH, QVX7_VOLUME, QVX7_PAUSE, QVX7_PLAY, QVX7_LOOP}) do
  check.eq(pack(getSound_emitterInfo(s, key)).n, 0, "key " .. key .. " is not read")
end
for _, v in ipairs({10, 500, -3, 0/0}) do   -- held within bounds, a NaN does no harm
  setSound_emitterInfo(s, QVX7_PITCH, v)
  setSound_emitterInfo(s, QVX7_VOLUME, v)
end

-- Groups take emitters; the group moves them.
local g = make(qvx7_group, "sounds")
setGroupInfo(g, QVX7_GROUP_ADD, qvx7_sound_emitter, s)
setGroupInfo(g, QVX7_GROUP_ADD, qvx7_sound_emitter, t)
local cx = getGroupInfo(g, QVX7_POSITION)
check.eq(cx, 0.5, "centroid of (1,2,3) and the origin")
setGroupInfo(g, QVX7_POSITION, 10.5, 1, 1.5)
check.eq(getSound_emitterInfo(s, QVX7_POSITION), 11, "moved with the group")
setGroupInfo(g, QVX7_GROUP_REMOVE, qvx7_sound_emitter, t)
check.eq(getGroupInfo(g, QVX7_POSITION), 11, "only s is left")

-- A deleted emitter's handle names nothing, also inside a group.
delete(qvx7_sound_emitter, s)
setSound_emitterInfo(s, QVX7_POSITION, 5, 5, 5)
check.eq(pack(getSound_emitterInfo(s, QVX7_NAME)).n, 0, "deleted emitter")
setGroupInfo(g, QVX7_GROUP_ADD, qvx7_sound_emitter, s)
check.eq(getGroupInfo(g, QVX7_POSITION), 0, "the deleted emitter was not added")
check.eq(pack(getSound_emitterInfo(nil, QVX7_NAME)).n, 0, "null handle")

-- Camera drop: a new emitter stands one unit in front of the camera.
setCameraInfo(QVX7_POSITION, 0, 0, 0)
setCameraInfo(QVX7_ROTATION, 0, 0, 0)
setSceneInfo(QVX7_CAMERA_DROP, true)
local d = make(qvx7_sound_emitter, "dropped")
local dx, dy, dz = getSound_emitterInfo(d, QVX7_POSITION)
check.that(math.abs(dx) + math.abs(dy) < 1e-4 and math.abs(math.abs(dz) - 1) < 1e-4, "one unit ahead: " .. dx .. "," .. dy .. "," .. dz)
-- With the camera at the edge of the world's reach (either end, so that one looks out of it), the
-- new emitter stays within it.
for _, edge in ipairs({1e6, -1e6}) do
  setCameraInfo(QVX7_POSITION, 0, 0, edge)
  local e = make(qvx7_sound_emitter, "edge" .. edge)
  local z = select(3, getSound_emitterInfo(e, QVX7_POSITION))
  check.that(math.abs(z) <= 1e6 and math.abs(math.abs(z) - 1e6) <= 1, "dropped at the edge " .. edge .. ": " .. z)
end
setSceneInfo(QVX7_CAMERA_DROP, false)

check.finish()
