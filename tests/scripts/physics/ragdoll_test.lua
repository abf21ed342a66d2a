-- A doll of three bones turned into a ragdoll falls onto the level floor and comes to rest on it in
-- one piece; its pose follows the bone bodies, its bones' contacts reach coll_obj_mesh with the
-- doll's table, and switching the ragdoll off stands the doll up where it lies.
loadScript("Data/testlib/check.lua")

check.floor(10)

gObjects, gOLT = {{name = "doll"}}, {}
local doll = make(qvx7_object, "doll")
setObjectInfo(doll, QVX7_POSITION, 0, 2, 0)
local upright = check.pack(getObjectInfo(doll, QVX7_BOUNDS))
local halfHeight = (upright[4] - upright[3]) / 2
local root = get(qvx7_bone, doll, "None")
setObjectInfo(doll, QVX7_ROTATION, 0, 0, 40)  -- tipped over, so that it lands on its side

local meshHits, hitTable, hitId = 0, nil, nil
function coll_obj_mesh(o, id, x, y, z)
  meshHits = meshHits + 1
  hitTable, hitId = o, id
end

local function bounds() return check.pack(getObjectInfo(doll, QVX7_BOUNDS)) end
local finite = function(v) return type(v) == "number" and v == v and v > -1e6 and v < 1e6 end

local pass, phase, start, lowest, widest, settled = 0, "start", nil, 1e9, 0, nil
local function step()
  pass = pass + 1
  if phase == "start" then
    check.eq(getObjectInfo(doll, QVX7_RAGDOLL), false, "no ragdoll yet")
    setObjectInfo(doll, QVX7_RAGDOLL, true)
    check.eq(getObjectInfo(doll, QVX7_RAGDOLL), true, "a ragdoll")
    local b = bounds()
    check.that(b[3] > 1.5, "the doll starts above the floor, lowest y " .. tostring(b[3]))
    phase, start = "falling", time()
  elseif phase == "falling" then
    local b = bounds()
    for k = 1, 6 do check.that(finite(b[k]), "finite bounds") end
    lowest = math.min(lowest, b[3])
    widest = math.max(widest, b[2] - b[1], b[4] - b[3], b[6] - b[5])
    local elapsed = time() - start
    -- At rest once the doll has moved less than 0.05 in each coordinate over half a second of the game
    -- clock (a doll lying on its side may still creep a few hundredths per second). A loaded machine
    -- steps the world in fewer, longer slices, so the rest is awaited for up to thirty seconds.
    local atRest = false
    if elapsed > 5.5 and (not settled or elapsed - settled.at >= 0.5) then
      local now = check.pack(getObjectInfo(doll, QVX7_POSITION))
      atRest = settled ~= nil
      for k = 1, 3 do atRest = atRest and math.abs(now[k] - settled[k]) < 0.05 end
      if not atRest then settled = now; settled.at = elapsed end
    end
    if atRest or elapsed > 30 or pass > 30000 then
      -- The root bone, which has no vertices, takes the whole doll's box: 3.7 high at the start.
      check.that(b[4] < 2.2, "the pose follows the bodies down: highest y " .. tostring(b[4]))
      -- The frame poses the doll each frame: its box then holds the root bone's box (the whole doll's)
      -- turned with the root body, whose corners dip below the floor while the doll lies on its side.
      check.that(lowest > -1, "never sinks into the floor: lowest y " .. tostring(lowest))
      check.that(widest < 2.5, "never comes apart: widest " .. tostring(widest))
      check.that(atRest, "at rest within thirty seconds of falling")
      check.that(meshHits > 0, "the bones' contacts reached coll_obj_mesh")
      check.eq(hitTable, gObjects[1], "with the doll's table")
      check.eq(hitId, 0, "and the id of a plain box")

      -- The root bone's frame lies where the doll lies: within its box (the root bone's box is the
      -- whole doll's, its frame the middle of that box's base). The root bone's body has no shape
      -- and hangs from the torso's joint, free to twist about it, so the frame comes to rest a little
      -- higher or lower from one fall to another, lower where long steps let the joints give more.
      local lying = check.pack(getBoneInfo(root, QVX7_POSITION))
      for k = 1, 3 do
        check.that(lying[k] >= b[2 * k - 1] - 1e-3 and lying[k] <= b[2 * k] + 1e-3,
          "the root bone lies within the doll, axis " .. k .. ": " .. tostring(lying[k]) .. " in " .. tostring(b[2 * k - 1]) .. ".." .. tostring(b[2 * k]))
      end
      setObjectInfo(doll, QVX7_RAGDOLL, false)
      check.eq(getObjectInfo(doll, QVX7_RAGDOLL), false, "switched off")
      local r = check.pack(getObjectInfo(doll, QVX7_ROTATION))
      check.that(r[1] == 0 and r[2] == 0 and r[3] == 0, "standing upright again")
      -- The object stands half the doll's height above the root bone's frame, where it lay.
      check.values(check.pack(getObjectInfo(doll, QVX7_POSITION)), {lying[1], lying[2] + halfHeight, lying[3]},
        "raised by half the model's height")
      game_idle, edit_idle = function() end, function() end
      check.finish()
    end
  end
end
game_idle, edit_idle = step, step
