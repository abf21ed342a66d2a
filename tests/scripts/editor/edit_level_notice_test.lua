-- The notice of a failed save in "Data/edit level.lua" is whole in the view it is drawn in, the
-- perspective view: a quarter of the window with the four views, the whole window after V; down to a
-- window of 320 by 240, where it covers the coloured axes, a press there still reaches them; in
-- smaller windows in a smaller size, and in the smallest window's four views its first words; a save
-- that works then takes it away.
loadScript("Data/testlib/check.lua")
require("qvx7test")
qvx7_SetWindowBounds_4i(10, 20, 410, 320)   -- small, so that the four views draw quickly
loadScript("Data/edit level.lua")
local EDIT_LEVEL = 1
local folder = os.getenv("QVX7_APP_FOLDER") .. "Data/Levels/demo"

local startIdle, editIdle = game_idle, edit_idle
local function startScriptPass()
  if qvx7_GetMode__i() == EDIT_LEVEL then editIdle() else startIdle() end
end

local function notice()
  for k = 1, qvx7_GetNumberOfTextboxes__i() do
    local text = getText_boxInfo(k, QVX7_TEXT) or ""
    if text:gsub("\n", " "):find("^Could not") then return k, text end
  end
end

local NOTICE = "Could not save the level (the terminal says why); P plays only a saved level"

local function checkWithin(width, height, layout)
  local k, text = notice()
  if not k then return check.fail(layout .. ": no notice") end
  check.eq((text:gsub("\n", " ")), NOTICE, layout .. ": the whole text")
  local boxLeft, boxTop, boxRight, boxBottom = getText_boxInfo(k, QVX7_BOUNDS)
  check.that(boxLeft >= 0 and boxTop >= 0 and boxRight <= width and boxBottom <= height,
             layout .. ": the notice (" .. boxLeft .. ", " .. boxTop .. ", " .. boxRight .. ", " .. boxBottom ..
             ") lies within the view, " .. width .. " by " .. height)
end

local function meshBounds()
  qvx7_SelectWholeMesh()
  return check.pack(qvx7_GetMeshBounds__6f())
end

check.run(function()
  check.wait(2)
  local boxes = qvx7_GetNumberOfTextboxes__i()
  os.execute("chmod 555 '" .. folder .. "'")
  qvx7test.key("LCTL", true)
  check.hold("AC02", 0)   -- S
  qvx7test.key("LCTL", false)
  for _, size in ipairs({{400, 300}, {320, 240}}) do
    qvx7_SetWindowBounds_4i(10, 20, 10 + size[1], 20 + size[2])
    check.wait(3)
    local left, top, right, bottom = qvx7_GetWindowBounds__4i()
    local width, height = right - left, bottom - top
    local window = width .. " by " .. height .. ", "
    checkWithin(width / 2, height / 2, window .. "four views")
    if size[2] == 240 then
      -- The axes sit on the perspective view's pixel (70, 70), under the notice here.
      local noticeBefore = check.pack(getText_boxInfo(notice(), QVX7_BOUNDS))
      local meshBefore = meshBounds()
      check.drag(left + 70, top + 70, 10, 0)
      check.values(check.pack(getText_boxInfo(notice(), QVX7_BOUNDS)), noticeBefore,
                   window .. "a press on the axes leaves the notice in its place")
      local meshAfter = meshBounds()
      check.that(not check.near(meshAfter[1], meshBefore[1]) or not check.near(meshAfter[4], meshBefore[4]),
                 window .. "a press on the axes under the notice drags the axes")
    end
    check.hold("AB04", 0)   -- V
    checkWithin(width, height, window .. "the perspective view alone")
    check.hold("AB04", 0)
  end
  -- Smaller windows, down to the smallest the window can be dragged to (100 by 100): the notice
  -- stays whole in the view, in a smaller size, wherever that fits; in the perspective view of the
  -- four views of the smallest window, 50 by 50, its first words, which say what happened.
  for _, row in ipairs({{280, 210, false, true}, {150, 100, true, true}, {100, 100, true, true},
                        {100, 100, false, false}}) do
    local width, height, single, whole = unpack(row)
    qvx7_SetWindowBounds_4i(10, 20, 10 + width, 20 + height)
    if single then check.hold("AB04", 0) end   -- V
    check.wait(3)
    local window = width .. " by " .. height .. ", "
    if whole then
      checkWithin(single and width or width / 2, single and height or height / 2,
                  window .. (single and "the perspective view alone" or "four views"))
    else
      local k, text = notice()
      local boxLeft, boxTop, boxRight, boxBottom = getText_boxInfo(k, QVX7_BOUNDS)
      local flat = text:gsub("\n", " ")
      check.that(flat:find("^Could not save") and NOTICE:sub(1, #flat) == flat and boxLeft >= 2 and boxTop >= 2 and
                 boxRight <= width / 2 - 2 and boxBottom <= height / 2 - 2,
                 window .. "four views: the first words (" .. boxLeft .. ", " .. boxTop .. ", " .. boxRight .. ", " ..
                 boxBottom .. ") are in the view: " .. text)
    end
    if single then check.hold("AB04", 0) end
  end
  -- A save that works takes the notice away, also as its first words only, so the level never keeps it.
  os.execute("chmod 755 '" .. folder .. "'")
  qvx7test.key("LCTL", true)
  check.hold("AC02", 0)   -- S
  qvx7test.key("LCTL", false)
  check.that(not notice(), "a save that works takes away the notice cut to its first words")
  check.eq(qvx7_GetNumberOfTextboxes__i(), boxes, "the saved level's text boxes, without the notice")
end, startScriptPass)
