-- Checks for script tests run through the program: failures are printed as they happen, and the
-- test ends with one verdict line, "TEST PASS" or "TEST FAIL ...", and quit().
-- Load it with loadScript("Data/testlib/check.lua").

check = {failed = 0}

local function describe(value)
  if type(value) == "string" then return string.format("%q", value) end
  return tostring(value)
end

function check.fail(what)
  check.failed = check.failed + 1
  print("check failed: " .. tostring(what))
end

function check.that(condition, what)
  if not condition then check.fail(what) end
end

function check.eq(actual, expected, what)
  if actual ~= expected then
    check.fail(tostring(what) .. ": got " .. describe(actual) .. ", expected " .. describe(expected))
  end
end

-- The values of a call, packed so that trailing nils count.
function check.pack(...)
  return {n = select("#", ...), ...}
end

-- Numbers closer than 1e-3 count as the same (values read back through floats).
function check.near(a, b) return type(a) == "number" and math.abs(a - b) < 1e-3 end

-- Checks a packed list of values against the expected ones: the count, numbers within check.near,
-- anything else exactly.
function check.values(values, expected, what)
  check.eq(values.n, #expected, what .. ": count")
  for i, e in ipairs(expected) do
    if type(e) == "number" then
      check.that(check.near(values[i], e), what .. " [" .. i .. "]: got " .. tostring(values[i]) .. ", expected " .. e)
    else
      check.eq(values[i], e, what .. " [" .. i .. "]")
    end
  end
end

-- The whole of a file below the application folder, or nil when it cannot be opened.
function check.readFile(path)
  local file = io.open(os.getenv("QVX7_APP_FOLDER") .. path, "rb")
  if not file then return nil end
  local bytes = file:read("*a")
  file:close()
  return bytes
end

-- The line a level save writes to load the mesh file `name` of the level's own folder.
function check.meshLine(name)
  return 'loadMesh(qvx7_LevelFolder() .. "' .. name .. '")'
end

-- The mesh files the level script of `level` (a folder below the application folder) loads, below
-- the application folder, in order: a file of its own folder, or a path as an earlier save wrote it.
function check.loadedMeshes(level)
  local paths = {}
  local script = check.readFile(level .. "/load script.lua") or ""
  for call, path in script:gmatch('loadMesh%(([^"]-)"([^"]*)"%)') do
    if call == "" then paths[#paths + 1] = path
    elseif call == "qvx7_LevelFolder() .. " then paths[#paths + 1] = level .. "/" .. path end
  end
  return paths
end

-- Makes the file below the application folder hold the bytes.
function check.writeFile(path, bytes)
  local file = assert(io.open(os.getenv("QVX7_APP_FOLDER") .. path, "wb"))
  file:write(bytes)
  file:close()
end

-- Runs `code` as the start script of a new session of the program in the same application folder
-- (nothing of this session's memory goes with it) and answers what it printed. The session ends
-- after the code, also when it raises an error (printed as "SESSION ERROR" and the message).
function check.session(code)
  local root = os.getenv("QVX7_APP_FOLDER")
  check.writeFile("Data/session.lua", "local ok, message = pcall(function()\n" .. code ..
                  "\nend)\nif not ok then print('SESSION ERROR ' .. tostring(message)) end\nquit()\n")
  local run = io.popen("cd '" .. root .. "' && timeout 120 ./quorvex Data/session.lua 2>&1")
  local printed = run:read("*a")
  run:close()
  return printed
end

-- The scene's materials, each as its name "=" its first texture (nil for none), joined by blanks.
function check.materials()
  local list = {}
  for i = 1, 10 do
    local m = get(qvx7_material, 0, i)
    if not m then break end
    list[#list + 1] = getMaterialInfo(m, QVX7_NAME) .. "=" .. tostring(getMaterialInfo(m, QVX7_TEXTURE, 1))
  end
  return table.concat(list, " ")
end

-- Makes the level floor: two triangles from -halfWidth to halfWidth in x and z at y 0, then the
-- level body from them. With uv set, each corner's texture coordinates are offset while it is the
-- selected vertex, so that across the floor u = (x + halfWidth) / (2 * halfWidth) and likewise v in z.
function check.floor(halfWidth, uv)
  local w = halfWidth
  local function offset(u, v) if uv then qvx7_OffsetUVMapping_2f(u, v) end end
  drawVertex(-w, 0, -w)
  drawLine(w, 0, -w)
  offset(1, 0)
  drawLine(w, 0, w)
  offset(1, 1)
  drawLine(-w, 0, -w)
  drawVertex(-w, 0, -w)
  drawLine(w, 0, w)
  drawLine(-w, 0, w)
  offset(0, 1)
  drawLine(-w, 0, -w)
  qvx7_SetupCollisionWorldFromMesh()
end

-- The verdict line alone, for a test whose end is a quit the program makes by itself.
function check.verdict()
  if check.failed == 0 then
    print("TEST PASS")
  else
    print("TEST FAIL " .. check.failed .. " check(s) failed")
  end
end

function check.finish()
  check.verdict()
  quit()
end

-- The end of a test driven pass by pass: the callbacks stop, then the verdict.
local function finishPasses()
  game_idle, edit_idle = function() end, function() end
  check.finish()
end

-- Runs step k on the k-th game-loop pass from now (through game_idle and edit_idle alike), then
-- finishes. A step that raises an error counts as a failure; the callbacks' own errors are silent.
function check.passes(steps)
  local k = 0
  local function pass()
    k = k + 1
    if steps[k] then
      local ok, message = pcall(steps[k])
      if not ok then check.fail("step " .. k .. ": " .. tostring(message)) end
    end
    if k >= #steps then finishPasses() end
  end
  game_idle, edit_idle = pass, pass
end

-- Runs body as a coroutine, one stretch a game-loop pass (through game_idle and edit_idle alike),
-- then finishes. `before`, when given, runs first in every pass: a test that drives a script's own
-- callbacks calls them there; whatever they install in game_idle or edit_idle is replaced by this
-- driver again after it. Inside body, check.wait and check.hold pass the time.
function check.run(body, before)
  local script = coroutine.create(body)
  local function pass()
    if before then before() end
    game_idle, edit_idle = pass, pass
    local ok, message = coroutine.resume(script)
    if not ok then check.fail(message) end
    if coroutine.status(script) == "dead" then finishPasses() end
  end
  game_idle, edit_idle = pass, pass
end

-- Inside check.run: lets n passes go by.
function check.wait(n)
  for _ = 1, n do coroutine.yield() end
end

-- Inside check.run: holds the key (an XKB key name, through the qvx7test module) for at least the
-- seconds of the game's clock and five passes; the release has reached the program on return.
function check.hold(key, seconds)
  qvx7test.key(key, true)
  local start, held = time(), 0
  repeat
    coroutine.yield()
    held = held + 1
  until time() - start >= seconds and held >= 5
  qvx7test.key(key, false)
  check.wait(2)
end

-- Inside check.run, with the qvx7test module loaded: a press of the left button at the window pixel
-- (h, v), moved by (dh, dv) pixels in four steps when given, and released. The press waits two passes
-- after the pointer came: the view under the mouse is read a pass before the pointer position is.
function check.drag(h, v, dh, dv)
  qvx7test.warp(h, v)
  check.wait(2)
  qvx7test.button(1, true)
  check.wait(2)
  for step = 1, dh and 4 or 0 do
    qvx7test.warp(h + dh * step / 4, v + dv * step / 4)
    check.wait(1)
  end
  qvx7test.button(1, false)
  check.wait(2)
end
