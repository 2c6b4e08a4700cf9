-- usage: ardour7-lua project.lua create|reopen PROJECT_FOLDER VST3|LXVST
local step, folder, format = arg[1], arg[2], arg[3]

local rate, tempo, beats = 48000, 150, 4
local slotKey = 50 -- Not the first slot, so that playing it changes the state where no parameter shows.
local pan, reverbDecay = 15, 22 -- Parameter indices.
local changedDecay = 0.25
local silenceDb = -90

local function takePeaksDb ()
	local meter = Session:master_out ():peak_meter ()
	local left = meter:meter_level (0, ARDOUR.MeterType.MeterMaxPeak)
	local right = meter:meter_level (1, ARDOUR.MeterType.MeterMaxPeak)
	meter:reset_max ()
	return left, right
end

-- Waits for the song, not for the clock: on a busy machine the engine runs slower than real time.
local function play ()
	sleep (0.3)
	local idleLeft, idleRight = takePeaksDb ()
	assert (idleLeft < silenceDb and idleRight < silenceDb, "it sounds before it is played")

	Session:request_locate (0, false, ARDOUR.LocateTransportDisposition.MustRoll, ARDOUR.TransportRequestSource.TRS_UI)
	repeat sleep (0.1) until Session:transport_rolling ()
	repeat sleep (0.1) until Session:transport_sample () > beats * rate * 60 / tempo
	Session:request_stop (false, false, ARDOUR.TransportRequestSource.TRS_UI)
	repeat sleep (0.1) until not Session:transport_rolling ()

	local left, right = takePeaksDb ()
	print (string.format ("%s: peaks %.1f and %.1f dBFS", step, left, right))
	return left, right
end

-- With the pan hard left, the right channel has only the room and the reverb. That shows the state in the sound.
local function playPannedLeft ()
	local left, right = play ()
	assert (left > -18 and left < 0, "the groove is not at its level")
	assert (right < left - 6, "the pan was not heard")
end

local function addTrack ()
	local info = ARDOUR.LuaAPI.new_plugin_info ("Vispel", ARDOUR.PluginType[format])
	assert (not info:isnil (), "the scan did not find the plug-in")
	local midiIn, stereoOut = ARDOUR.ChanCount (ARDOUR.DataType ("midi"), 1), ARDOUR.ChanCount (ARDOUR.DataType ("audio"), 2)
	return Session:new_midi_track (midiIn, stereoOut, true, info, nil, nil, 1, "brushes",
		ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, false):front ()
end

local function setTempo ()
	local map = Temporal.TempoMap.write_copy ()
	map:set_tempo (Temporal.Tempo (tempo, tempo, 4), Temporal.timepos_t (0))
	Temporal.TempoMap.update (map)
end

local function holdSlotKey (track)
	-- A script cannot make a MIDI region, but bouncing the empty track gives one.
	local region = track:bounce_range (0, 2 * rate, ARDOUR.InterThreadInfo (), ARDOUR.LuaAPI.nil_proc (), false, "groove")
	track:playlist ():add_region (region, Temporal.timepos_t (0), 1, false)
	local model = region:to_midiregion ():model ()
	local edit = model:new_note_diff_command ("groove")
	edit:add (ARDOUR.LuaAPI.new_noteptr (0, Temporal.Beats (0, 0), Temporal.Beats (beats, 0), slotKey, 100))
	model:apply_command (Session, edit)
end

local function savedState ()
	local project = assert (io.open (folder .. "/song.ardour")):read ("a")
	return assert (project:match ("<chunk.->(.-)</chunk>"), "the project holds no state")
end

-- Saves the project, and returns the plug-in's state as Ardour wrote it.
local function save ()
	Session:save_state ("", false, false, false, false, false)
	return savedState ()
end

local steps = {}

function steps.create ()
	assert (create_session (folder, "song", rate))
	local track = addTrack ()
	setTempo ()
	holdSlotKey (track)
	ARDOUR.LuaAPI.set_processor_param (track:nth_plugin (0), pan, 0)
	ARDOUR.LuaAPI.set_processor_param (track:nth_plugin (0), reverbDecay, changedDecay)
	sleep (0.3) -- A VST3 gets its parameters with the next block.
	local unplayed = save ()
	playPannedLeft ()
	assert (save () ~= unplayed, "the slot was not saved")
end

function steps.reopen ()
	local saved = savedState ()
	assert (load_session (folder, "song"))
	local plugin = Session:route_by_name ("brushes"):nth_plugin (0)
	assert (ARDOUR.LuaAPI.get_processor_param (plugin, reverbDecay) == changedDecay, "the decay was not restored")
	assert (save () == saved, "the state did not come back as it was saved")
	playPannedLeft ()
end

AudioEngine:set_backend ("None (Dummy)", "", "")
steps[step] ()
close_session ()
print (step .. ": all is well")
