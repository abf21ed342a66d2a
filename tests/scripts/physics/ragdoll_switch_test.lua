-- A ragdoll switched off and on again, or on again while it is one, stays where it lies: its place,
-- turn and bounds come back after 100 switches, whatever offset a script gave its root bone while it
-- was one. A bone without a body hangs from its parent's while the ragdoll moves, and given a body it
-- starts there. Then seeded runs of switches, bone offsets, turns, sizes and passes: every switch off
-- and on leaves the doll as it was, and its bones stay within reach of it.
loadScript("Data/testlib/check.lua")

check.floor(30)

local function values(o, key) return check.pack(getObjectInfo(o, key)) end

local function near(a, b, tolerance, what)
  for k = 1, #b do
    check.that(math.abs(a[k] - b[k]) <= tolerance, what .. " [" .. k .. "]: " .. tostring(a[k]) .. ", was " .. tostring(b[k]))
  end
end

-- The place, the turn and the bounds, as a script watching the object reads them.
local function state(o)
  local s = values(o, QVX7_POSITION)
  for _, key in ipairs({QVX7_ROTATION, QVX7_BOUNDS}) do
    for _, x in ipairs(values(o, key)) do s[#s + 1] = x end
  end
  return s
end

local function offAndOn(o)
  setObjectInfo(o, QVX7_RAGDOLL, false)
  setObjectInfo(o, QVX7_RAGDOLL, true)
end

-- Rows: what, the model, its turn before it is a ragdoll, what is done to the ragdoll before the
-- switches, the switch, the tolerance.
local rows = {
  {"a doll standing", "doll", {0, 0, 0}, function() end, offAndOn, 1e-3},
  {"a doll turned", "doll", {30, 45, 60}, function() end, offAndOn, 1e-3},
  {"a crate turned and stretched", "crate", {-146, -47, 87},
   function(o) setObjectInfo(o, QVX7_SIZE, 300, 50, 120) end, offAndOn, 1e-3},
  {"a turned doll whose root bone was given an offset", "doll", {30, 45, 60},
   function(o) setBoneInfo(get(qvx7_bone, o, 0), QVX7_POSITION, 9e5, 0, -9e5) end, offAndOn, 1e-3},
  {"a doll lying on the floor", "doll", {0, 0, 40}, function() for _ = 1, 40 do newtonPass(0.05) end end, offAndOn, 1e-3},
  -- The sweep's seed 9301: a flat crate 2400 by 2500 in a ragdoll switched on again, its root bone
  -- given an offset that would have carried it 1e6 away. Its place lies some 1600 from the origin,
  -- where a float's steps are 1e-4: 100 switches may add up to a hundredth.
  {"a stretched crate whose root bone was given an offset, switched on again", "crate", {-146, -47, 87},
   function(o)
     setObjectInfo(o, QVX7_SIZE, 240000, 1e-6, 250000)
     setBoneInfo(get(qvx7_bone, o, 0), QVX7_POSITION, -1e6, 0, 3.76)
   end,
   function(o) setObjectInfo(o, QVX7_RAGDOLL, true) end, 0.05},
}
for _, row in ipairs(rows) do
  local what, model, turn, prepare, switch, tolerance = unpack(row)
  local o = make(qvx7_object, model)
  setObjectInfo(o, QVX7_POSITION, 0, 3, 0)
  setObjectInfo(o, QVX7_ROTATION, unpack(turn))
  setObjectInfo(o, QVX7_RAGDOLL, true)
  prepare(o)
  local before = state(o)
  switch(o)
  near(state(o), before, tolerance, what .. ": after one switch")
  for _ = 2, 100 do switch(o) end
  near(state(o), before, tolerance, what .. ": after 100 switches")
  -- Switched off, the object stands upright where the ragdoll lay, its bones where they were.
  setObjectInfo(o, QVX7_RAGDOLL, false)
  near(values(o, QVX7_ROTATION), {0, 0, 0}, 0, what .. ": upright once off")
  near(values(o, QVX7_BOUNDS), {unpack(before, 7, 12)}, tolerance, what .. ": bounds once off")
  delete(qvx7_object, o)
end

-- A doll whose torso has no body falls with its torso hanging from the root's body; given a body
-- then, the torso starts where it hangs.
do
  local o = make(qvx7_object, "doll")
  setObjectInfo(o, QVX7_POSITION, 0, 3, 0)
  local torso = get(qvx7_bone, o, "torso")
  setBoneInfo(torso, QVX7_COLL, false)
  setObjectInfo(o, QVX7_RAGDOLL, true)
  for _ = 1, 60 do newtonPass(0.05) end
  local box = values(o, QVX7_BOUNDS)
  local hanging = check.pack(getBoneInfo(torso, QVX7_POSITION))
  check.that(box[4] < 2.2, "the fallen doll's box holds its torso: highest y " .. tostring(box[4]))
  check.that(hanging[2] < 2.2, "the torso fell with the doll: y " .. tostring(hanging[2]))
  setBoneInfo(torso, QVX7_COLL, true)
  near(check.pack(getBoneInfo(torso, QVX7_POSITION)), hanging, 1e-3, "the torso given a body starts where it hung")
  for _ = 1, 10 do newtonPass(0.05) end
  box = values(o, QVX7_BOUNDS)
  check.that(box[4] - box[3] < 2.5 and box[2] - box[1] < 2.5 and box[6] - box[5] < 2.5, "the doll stays in one piece")
  delete(qvx7_object, o)
end

-- A doll's bones stay where they are through switches on and off with no pass between: a bone's
-- offset written anew from its body moved the torso a float step at its place, always the same way,
-- at every switch (a doll at 1 % at x 300 grew to four times its width in 400 switches). The turns
-- written back from the bodies still round: a bone may move by far less than a step at its place.
-- Rows: what, the turn, the size.
local exactRows = {
  {"a doll at 1 % at x 300, turned", {0, 30, 0}, {1, 1, 1}},
}
for _, row in ipairs(exactRows) do
  local what, turn, size = unpack(row)
  local o = make(qvx7_object, "doll")
  setObjectInfo(o, QVX7_POSITION, 300, 40, 0)
  setObjectInfo(o, QVX7_ROTATION, unpack(turn))
  setObjectInfo(o, QVX7_SIZE, unpack(size))
  for b = 1, 3 do setBoneInfo(get(qvx7_bone, o, b), QVX7_ROTATION, 10 * b, -7 * b, 3 * b) end
  setObjectInfo(o, QVX7_RAGDOLL, true)
  for _ = 1, 5 do newtonPass(0.05) end
  setObjectInfo(o, QVX7_RAGDOLL, false)
  local function bones()
    local s = values(o, QVX7_BOUNDS)
    for b = 0, 3 do
      for _, x in ipairs(check.pack(getBoneInfo(get(qvx7_bone, o, b), QVX7_POSITION))) do s[#s + 1] = x end
    end
    return s
  end
  offAndOn(o)
  setObjectInfo(o, QVX7_RAGDOLL, false)
  local before = bones()
  for _ = 1, 50 do offAndOn(o) end
  setObjectInfo(o, QVX7_RAGDOLL, false)
  near(bones(), before, 1e-5, what .. ": bounds and bones after 50 switches")
  delete(qvx7_object, o)
end

-- Seeded runs. A switch off and on is checked to leave the doll where it was; every call to keep the
-- bones within the reach of the doll.
local seed
local function random() seed = (16807 * seed) % 2147483647; return seed / 2147483647 end
local function anyOffset() return (random() - 0.5) * 2e6 end
local calls = {
  {"off and on", function(o)
    if not getObjectInfo(o, QVX7_RAGDOLL) then return setObjectInfo(o, QVX7_RAGDOLL, true) end
    local before = state(o)
    offAndOn(o)
    return before
  end},
  {"ragdoll", function(o) setObjectInfo(o, QVX7_RAGDOLL, random() < 0.6) end},
  {"bone offset", function(o)
    setBoneInfo(get(qvx7_bone, o, math.floor(random() * 4)), QVX7_POSITION, anyOffset(), random() * 2, anyOffset())
  end},
  {"bone turn", function(o)
    setBoneInfo(get(qvx7_bone, o, math.floor(random() * 4)), QVX7_ROTATION, random() * 360, random() * 360, random() * 360)
  end},
  {"turn", function(o) setObjectInfo(o, QVX7_ROTATION, random() * 360, random() * 360, random() * 360) end},
  {"size", function(o) setObjectInfo(o, QVX7_SIZE, 25 + random() * 300, 25 + random() * 300, 25 + random() * 300) end},
  {"pass", function() newtonPass(0.02) end},
}
for _, s in ipairs({1, 4603, 9301}) do
  seed = s
  local o = make(qvx7_object, "doll")
  setObjectInfo(o, QVX7_POSITION, 0, 3, 0)
  setObjectInfo(o, QVX7_RAGDOLL, true)
  for call = 1, 300 do
    local name, run = unpack(calls[1 + math.floor(random() * #calls)])
    local before = run(o)
    local what = "seed " .. s .. ", call " .. call .. " (" .. name .. ")"
    if before then near(state(o), before, 1e-3, what .. ": as before") end
    local at = values(o, QVX7_POSITION)
    for b = 0, 3 do
      local place, away = check.pack(getBoneInfo(get(qvx7_bone, o, b), QVX7_POSITION)), 0
      for a = 1, 3 do away = away + (place[a] - at[a]) ^ 2 end
      check.that(math.sqrt(away) <= 1e6, what .. ": bone " .. b .. " " .. math.sqrt(away) .. " from the doll")
    end
  end
  delete(qvx7_object, o)
end
check.finish()
