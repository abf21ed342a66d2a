-- A body held at the world's edge (x = 10000) is woken by what pushes it and put back again and
-- again; the console names it once for that, until a script sets its motion again, and a ragdoll's
-- bone is named with its object.
loadScript("Data/testlib/check.lua")

check.floor(12000)

local stopLine = "stopped a body it could no longer hold"

-- Runs the passes with print caught and gives the stop lines.
local function stopLinesOver(passes)
  local lines, realPrint = {}, print
  print = function(text)
    text = tostring(text)
    if text:find(stopLine, 1, true) then lines[#lines + 1] = text end
  end
  for _ = 1, passes do newtonPass(0.05) end
  print = realPrint
  return lines
end

local function count(lines, name)
  local n = 0
  for _, line in ipairs(lines) do
    if line:find(name, 1, true) then n = n + 1 end
  end
  return n
end

local function crateAt(x, y, z)
  local c = make(qvx7_object, "crate")
  setObjectInfo(c, QVX7_POSITION, x, y, z)
  setObjectInfo(c, QVX7_GRAVITY, 1)
  return c
end

-- Rows: what, the set-up in its own lane along z (gives the object watched), the least and most
-- lines naming it.
local rows = {
  {"a crate pushed against the edge by a crate under a force", function(z)
     local held = crateAt(9999, 1, z)
     setObjectInfo(crateAt(9990, 1, z), QVX7_FORCE, 50, 0, 0)
     return held
   end, 1, 1},
  {"a crate on a joint to one beside the edge, thrown up", function(z)
     local a, b = crateAt(9990, 20, z), crateAt(9998, 20, z)
     make(qvx7_joint, a, b, 0, 9994, 20, z, 0, 0, 1)
     setObjectInfo(a, QVX7_VELOCITY, 0, 10, 0)
     return a
   end, 0, 1},
}

for i, row in ipairs(rows) do
  local o = row[2](40 * i)
  local name = '"' .. getObjectInfo(o, QVX7_NAME) .. '"'
  local n = count(stopLinesOver(200), name)
  check.that(n >= row[3] and n <= row[4],
             row[1] .. ": " .. name .. " named " .. n .. " times in 200 passes, expected " .. row[3] .. " to " .. row[4])
end

-- Named once, and once more after a script sets its motion: a crate driven into the edge twice.
local crate = crateAt(9990, 1, -40)
local name = '"' .. getObjectInfo(crate, QVX7_NAME) .. '"'
setObjectInfo(crate, QVX7_VELOCITY, 100, 0, 0)
local first = count(stopLinesOver(40), name)
setObjectInfo(crate, QVX7_VELOCITY, 100, 0, 0)
local second = count(stopLinesOver(40), name)
check.that(first == 1 and second == 1, "a crate driven into the edge twice: named " .. first .. " then " .. second .. " times")

-- A ragdoll's bone is named with its object: "None" is every model's root bone.
local doll = make(qvx7_object, "doll")
setObjectInfo(doll, QVX7_POSITION, 9998, 10, -80)
setObjectInfo(doll, QVX7_RAGDOLL, true)
setObjectInfo(doll, QVX7_IMPULSE, 9998.5, 11, -80, 20, 0, 0)
local dollName = getObjectInfo(doll, QVX7_NAME)
local lines, bones = {}, {}
for _, line in ipairs(stopLinesOver(200)) do
  if not line:find('"crate', 1, true) then lines[#lines + 1] = line end  -- the crates above, if named
end
check.that(#lines >= 1, "the ragdoll pushed into the edge is stopped with a line")
for _, line in ipairs(lines) do
  local bone = line:match('"' .. dollName .. '", its bone "([^"]*)"$')
  check.that(bone ~= nil, "a ragdoll's line names the object and the bone: " .. line)
  if bone then
    check.that(not bones[bone], "the bone " .. bone .. " is named once: " .. line)
    bones[bone] = true
  end
end

check.finish()
