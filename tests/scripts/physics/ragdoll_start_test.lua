-- A ragdoll starts from the pose shown: whatever placed or posed the doll before, its bounds and bone
-- matrices read right after the switch, and a frame later, are those it was drawn with.
loadScript("Data/testlib/check.lua")

check.floor(20)
local kick = "#Animations:\n1\nKick\n2\n0,30\nmorph=2,0,0.2,0,60,0,10\n0,30\nmorph=3,0,0,0,-30,0,0\n"
check.writeFile("Data/WTF/dancer.wtf", (check.readFile("Data/WTF/doll.wtf"):gsub("#Animations:\n0\n$", kick)))

-- The bounds, then the matrices of the root, the torso and the right leg.
local function pose(o)
  local v = check.pack(getObjectInfo(o, QVX7_BOUNDS))
  for b = 0, 2 do
    for _, x in ipairs({getBoneInfo(get(qvx7_bone, o, b), QVX7_MATRIX)}) do v[#v + 1] = x end
  end
  return v
end

local function alike(a, b, tolerance, what)
  for k = 1, #b do
    check.that(math.abs(a[k] - b[k]) < tolerance, what .. " [" .. k .. "]: " .. tostring(a[k]) .. ", expected " .. tostring(b[k]))
  end
end

-- Rows: what wrote the pose before the switch.
local rows = {
  {"size", function(o) setObjectInfo(o, QVX7_SIZE, 200, 50, 100) end},
  {"a turn about x", function(o) setObjectInfo(o, QVX7_ROTATION, 90, 0, 0) end},
  {"a matrix", function(o) local a = math.rad(40)
    setObjectInfo(o, QVX7_MATRIX, math.cos(a), 0, -math.sin(a), 0, 0, 1, 0, 0, math.sin(a), 0, math.cos(a), 0, -1, 2, 1, 1) end},
  {"a leg turned", function(o) setBoneInfo(get(qvx7_bone, o, "rleg"), QVX7_ROTATION, 60, 0, 30) end},
  {"the torso turned", function(o) setBoneInfo(get(qvx7_bone, o, "torso"), QVX7_ROTATION, 0, 45, 30) end},
  {"a leg hidden", function(o) setBoneInfo(get(qvx7_bone, o, "rleg"), QVX7_ENABLED, false) end},
  {"an animation stopped", function(o) setObjectInfo(o, QVX7_ANIMATION, "Kick", 0, false); check.wait(10); setObjectInfo(o, QVX7_ANIMATION, "STOP", 0, false) end},
  {"an animation running", function(o) setObjectInfo(o, QVX7_ANIMATION, "Kick", 0, false); check.wait(10) end},
  {"the model swapped", function(o) setObjectInfo(o, QVX7_MODEL, "doll.wtf") end},
}
check.run(function()
  for _, row in ipairs(rows) do
    local what, write = row[1], row[2]
    local o = make(qvx7_object, "dancer")
    setObjectInfo(o, QVX7_POSITION, 0, 3, 0)
    render(); check.wait(2)
    write(o)
    render(); check.wait(2)
    local shown = pose(o)
    setObjectInfo(o, QVX7_RAGDOLL, true)
    alike(pose(o), shown, 1e-3, what .. ": at the switch")
    render()
    alike(pose(o), shown, 0.01, what .. ": a frame later")
    delete(qvx7_object, o)
    render(); check.wait(2)
  end
end)
