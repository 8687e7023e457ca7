# Writes the small hand-built seed files of the loader fuzzer.
import sys
import struct, os
d=os.path.join(os.path.dirname(os.path.abspath(__file__)), 'corpus')
def brief(xvt, events, strings=None):
    def words(c): return 3 if c in (4,5) or 9<=c<=16 else 4 if c in (6,7) else 2 if 18<=c<=25 else 0
    b=struct.pack('<5h',50,7,-3,2+sum(words(e[1]) for e in events),11)
    ev=b''
    for e in events: ev+=struct.pack('<%dh'%len(e),*e)
    ev+=struct.pack('<2h',9999,34)
    b+=ev+b'\0'*(800-len(ev))
    if xvt: b+=bytes([1]+[0]*9)
    strings=strings or {}
    for i in range(64):
        s=strings.get(i,b'')
        b+=struct.pack('<h',len(s))+s
    return b
h=bytearray(458); h[0]=h[1]=255; struct.pack_into('<hhhh',h,2,2,1,3,0); h[410:458]=b' '*48
fg=bytearray(292); fg[0:10]=b'Alpha\0\0\0\0\0'; fg[50]=5; fg[51]=3
fg2=bytearray(292); fg2[0:5]=b'Beta&'; fg2[50]=53; fg2[51]=1; struct.pack_into('<H',fg2,168,65000)
msg=bytearray(90); msg[0:5]=b'Hello'
goals=bytes(84)
b=brief(False,[(0,4,0),(10,6,100,-200),(20,18,1,5,6,2),(30,12,1)],{0:b'tag',32:b'Text one'})
pre=b''
for t in [b'a\x02b\x01\nc',b'',b'',b'',b'',b'q',b'',b'',b'',b'']: pre+=struct.pack('<H',len(t))+t
post=b''
texts=[b'x',b'',b'yy',b'',b'',b'',b'',b'',b'',b'']
for i,t in enumerate(texts):
    if i==2: t=t+b'  \xff'; post+=struct.pack('<H',len(t)+5)+bytes([1,2])+t
    elif t: post+=struct.pack('<H',len(t)+2)+bytes([3,4])+t
    else: post+=b'\0\0'
open(os.path.join(d,'tie-two-groups.tie'),'wb').write(bytes(h)+fg+fg2+msg+goals+b+pre+post)
h=bytearray(164); h[0]=12; struct.pack_into('<hh',h,2,2,0)
fgs=b''
for n in (b'Red',b'Gold'):
    f=bytearray(1378); f[0:len(n)]=n; f[82]=1; f[83]=2; fgs+=f
gg=b''.join(struct.pack('<h',3)+bytes(126) for _ in range(10))
teams=b''.join(struct.pack('<h',1)+b'Team\0'+bytes(487-7) for _ in range(10))
brs=b''.join(brief(True,[(0,5,1)] if i==0 else [],{33:b'Main'} if i==0 else None) for i in range(8))
gs=bytes(1536*2)+bytes(5376*10)
desc=b'Line one$Line two'+bytes(1024-17)
open(os.path.join(d,'xvt-two-groups.tie'),'wb').write(bytes(h)+fgs+gg+teams+brs+gs+desc)
open(os.path.join(d,'short.tie'),'wb').write(b'\xff\xff\x01\x00')
