'''A ModemManager for the tests, as a python-dbusmock template: the manager with its object
manager, one modem (Modem, Modem3gpp, Voice and Messaging interfaces), its calls and its
messages. The test drives it through the mock interface (org.freedesktop.DBus.Mock):

  AddModem(a{sv} modem properties)      the modem appears (InterfacesAdded)
  SetModem(s interface, a{sv})          modem properties change (PropertiesChanged)
  RemoveModem()                         the modem goes away (InterfacesRemoved)
  AddCall(i direction, s number, i state) -> o   a call appears (CallAdded)
  SetCallState(o call, i state)         StateChanged and PropertiesChanged
  AnnounceCallAgain(o call)             CallAdded once more, and listed twice in Calls
  FailNext(s method, s message)         the next CreateCall or Send answers this error
  SentMessages() -> a(ss)               the messages sent, number and text
  StartedCalls() -> as                  the numbers of the calls started
'''

import dbus

from dbusmock import MOCK_IFACE

BUS_NAME = 'org.freedesktop.ModemManager1'
MAIN_OBJ = '/org/freedesktop/ModemManager1'
MAIN_IFACE = 'org.freedesktop.ModemManager1'
SYSTEM_BUS = False
IS_OBJECT_MANAGER = True

MODEM = MAIN_OBJ + '/Modem/0'
MODEM_IFACE = 'org.freedesktop.ModemManager1.Modem'
GPP_IFACE = 'org.freedesktop.ModemManager1.Modem.Modem3gpp'
VOICE_IFACE = 'org.freedesktop.ModemManager1.Modem.Voice'
MESSAGING_IFACE = 'org.freedesktop.ModemManager1.Modem.Messaging'
CALL_IFACE = 'org.freedesktop.ModemManager1.Call'
SMS_IFACE = 'org.freedesktop.ModemManager1.Sms'
FAILED = 'org.freedesktop.ModemManager1.Error.Core.Failed'


def load(mock, parameters):
    mock.AddMethods(MAIN_IFACE, [('ScanDevices', '', '', ''), ('SetLogging', 's', '', '')])
    mock.AddProperties(MAIN_IFACE, {'Version': dbus.String('1.20.4')})
    mock.mm_serial = 0
    mock.mm_failures = {}
    mock.mm_sent = []
    mock.mm_started = []


def _objects():
    # The table of every object of the mock, kept by dbusmock.
    from dbusmock import mockobject
    return mockobject.objects


def _manager():
    return _objects()[MAIN_OBJ]


def _fail(method):
    message = _manager().mm_failures.pop(method, None)
    if message is not None:
        raise dbus.exceptions.DBusException(message, name=FAILED)


def _new_call(direction, number, state):
    manager = _manager()
    path = f'{MAIN_OBJ}/Call/{manager.mm_serial}'
    manager.mm_serial += 1
    manager.AddObject(path, CALL_IFACE, {
        'State': dbus.Int32(state),
        'StateReason': dbus.Int32(0),
        'Direction': dbus.Int32(direction),
        'Number': dbus.String(number),
        'Multiparty': dbus.Boolean(False),
        'AudioPort': dbus.String(''),
        'AudioFormat': dbus.Dictionary({}, signature='sv'),
    }, [
        ('Start', '', '', 'objects["%s"].mm_start(self)' % MAIN_OBJ),
        ('Accept', '', '', ''),
        ('Hangup', '', '', ''),
    ])
    modem = _objects()[MODEM]
    calls = list(modem.props[VOICE_IFACE]['Calls']) + [dbus.ObjectPath(path)]
    modem.UpdateProperties(VOICE_IFACE, {'Calls': dbus.Array(calls, signature='o')})
    modem.EmitSignal(VOICE_IFACE, 'CallAdded', 'o', [dbus.ObjectPath(path)])
    return dbus.ObjectPath(path)


def mm_create_call(self, properties):
    _fail('CreateCall')
    return _new_call(2, str(properties.get('number', '')), 0)


def mm_start(self, call):
    _fail('Start')
    self.mm_started.append(str(call.props[CALL_IFACE]['Number']))
    _set_state(call, 1)


def mm_create_sms(self, properties):
    _fail('Create')
    path = f'{MAIN_OBJ}/SMS/{self.mm_serial}'
    self.mm_serial += 1
    self.AddObject(path, SMS_IFACE, {
        'State': dbus.UInt32(0),
        'Number': dbus.String(str(properties.get('number', ''))),
        'Text': dbus.String(str(properties.get('text', ''))),
    }, [('Send', '', '', 'objects["%s"].mm_send(self)' % MAIN_OBJ)])
    return dbus.ObjectPath(path)


def mm_send(self, sms):
    _fail('Send')
    props = sms.props[SMS_IFACE]
    self.mm_sent.append((str(props['Number']), str(props['Text'])))


def _set_state(call, state):
    old = int(call.props[CALL_IFACE]['State'])
    call.UpdateProperties(CALL_IFACE, {'State': dbus.Int32(state)})
    call.EmitSignal(CALL_IFACE, 'StateChanged', 'iiu',
                    [dbus.Int32(old), dbus.Int32(state), dbus.UInt32(0)])


# The manager's own helpers, reachable from the methods' code as objects[MAIN_OBJ].mm_*.
def _install(mock):
    import types
    for name in ('mm_create_call', 'mm_start', 'mm_create_sms', 'mm_send'):
        setattr(mock, name, types.MethodType(globals()[name], mock))


@dbus.service.method(MOCK_IFACE, in_signature='a{sv}', out_signature='')
def AddModem(self, properties):
    _install(self)
    modem = {
        'State': dbus.Int32(8),
        'StateFailedReason': dbus.UInt32(0),
        'UnlockRequired': dbus.UInt32(1),
        'SignalQuality': dbus.Struct((dbus.UInt32(75), dbus.Boolean(True)), signature='ub'),
        'Manufacturer': dbus.String('Acme'),
        'Model': dbus.String('LTE One'),
        'EquipmentIdentifier': dbus.String('490154203237518'),
        'DeviceIdentifier': dbus.String('4a5b6c'),
    }
    modem.update(properties)
    self.AddObject(MODEM, MODEM_IFACE, modem, [])
    obj = _objects()[MODEM]
    obj.AddProperties(GPP_IFACE, {
        'OperatorName': dbus.String('Testnet'),
        'RegistrationState': dbus.UInt32(1),
    })
    obj.AddProperties(VOICE_IFACE, {
        'Calls': dbus.Array([], signature='o'),
        'EmergencyOnly': dbus.Boolean(False),
    })
    obj.AddMethods(VOICE_IFACE, [
        ('ListCalls', '', 'ao', 'ret = self.props["%s"]["Calls"]' % VOICE_IFACE),
        ('CreateCall', 'a{sv}', 'o', 'ret = objects["%s"].mm_create_call(args[0])' % MAIN_OBJ),
        ('DeleteCall', 'o', '', ''),
    ])
    obj.AddProperties(MESSAGING_IFACE, {
        'Messages': dbus.Array([], signature='o'),
        'SupportedStorages': dbus.Array([dbus.UInt32(2)], signature='u'),
        'DefaultStorage': dbus.UInt32(2),
    })
    obj.AddMethods(MESSAGING_IFACE, [
        ('List', '', 'ao', 'ret = self.props["%s"]["Messages"]' % MESSAGING_IFACE),
        ('Create', 'a{sv}', 'o', 'ret = objects["%s"].mm_create_sms(args[0])' % MAIN_OBJ),
        ('Delete', 'o', '', ''),
    ])
    self.object_manager_emit_added(MODEM)


@dbus.service.method(MOCK_IFACE, in_signature='sa{sv}', out_signature='')
def SetModem(self, interface, properties):
    _objects()[MODEM].UpdateProperties(interface, properties)


@dbus.service.method(MOCK_IFACE, in_signature='', out_signature='')
def RemoveModem(self):
    self.object_manager_emit_removed(MODEM)
    self.RemoveObject(MODEM)


@dbus.service.method(MOCK_IFACE, in_signature='isi', out_signature='o')
def AddCall(self, direction, number, state):
    return _new_call(direction, number, state)


@dbus.service.method(MOCK_IFACE, in_signature='oi', out_signature='')
def SetCallState(self, path, state):
    _set_state(_objects()[path], state)


@dbus.service.method(MOCK_IFACE, in_signature='o', out_signature='')
def AnnounceCallAgain(self, path):
    modem = _objects()[MODEM]
    calls = list(modem.props[VOICE_IFACE]['Calls']) + [dbus.ObjectPath(path)]
    modem.UpdateProperties(VOICE_IFACE, {'Calls': dbus.Array(calls, signature='o')})
    modem.EmitSignal(VOICE_IFACE, 'CallAdded', 'o', [dbus.ObjectPath(path)])


@dbus.service.method(MOCK_IFACE, in_signature='ss', out_signature='')
def FailNext(self, method, message):
    self.mm_failures[str(method)] = str(message)


@dbus.service.method(MOCK_IFACE, in_signature='', out_signature='a(ss)')
def SentMessages(self):
    return dbus.Array(self.mm_sent, signature='(ss)')


@dbus.service.method(MOCK_IFACE, in_signature='', out_signature='as')
def StartedCalls(self):
    return dbus.Array(self.mm_started, signature='s')
