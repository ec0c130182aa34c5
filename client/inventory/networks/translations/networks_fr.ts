<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>vex::client::NetworkScanWindow</name>
    <message>
        <location filename="../network_scan_window.cpp" line="157"/>
        <source>Scan Wizard</source>
        <translation>Assistant d&apos;analyse</translation>
    </message>
    <message>
        <location filename="../network_scan_window.cpp" line="158"/>
        <source>Which machines do you want to include in the scan?</source>
        <translation>Quelles machines voulez-vous inclure dans l&apos;analyse ?</translation>
    </message>
    <message>
        <location filename="../network_scan_window.cpp" line="159"/>
        <source>Find new machines</source>
        <translation>Rechercher les nouvelles machines</translation>
    </message>
    <message>
        <location filename="../network_scan_window.cpp" line="160"/>
        <source>Include new machines in the network scan</source>
        <translation>Inclure les nouvelles machines dans l&apos;analyse du réseau</translation>
    </message>
    <message>
        <location filename="../network_scan_window.cpp" line="161"/>
        <source>Audit machines that haven&apos;t been audited</source>
        <translation>Auditer les machines jamais auditées</translation>
    </message>
    <message>
        <location filename="../network_scan_window.cpp" line="162"/>
        <source>Audit machines that do not exist in your inventory already</source>
        <translation>Auditer les machines absentes de votre inventaire</translation>
    </message>
    <message>
        <location filename="../network_scan_window.cpp" line="163"/>
        <source>Scan existing machines for changes</source>
        <translation>Rechercher les modifications des machines existantes</translation>
    </message>
    <message>
        <location filename="../network_scan_window.cpp" line="164"/>
        <source>Audit existing machines and compare these to your inventory records</source>
        <translation>Auditer les machines existantes et les comparer à votre inventaire</translation>
    </message>
    <message>
        <location filename="../network_scan_window.cpp" line="165"/>
        <source>&amp;Known hosts file (host keys trusted for audits over SSH):</source>
        <translation>&amp;Fichier des hôtes connus (clés d&apos;hôte reconnues pour les audits par SSH) :</translation>
    </message>
    <message>
        <location filename="../network_scan_window.cpp" line="166"/>
        <source>&amp;Next</source>
        <translation>&amp;Suivant</translation>
    </message>
    <message>
        <location filename="../network_scan_window.cpp" line="167"/>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <location filename="../network_scan_window.cpp" line="168"/>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <location filename="../network_scan_window.cpp" line="169"/>
        <source>Current Activity</source>
        <translation>Activité en cours</translation>
    </message>
    <message>
        <location filename="../network_scan_window.cpp" line="170"/>
        <source>Progress</source>
        <translation>Progression</translation>
    </message>
    <message>
        <location filename="../network_scan_window.cpp" line="171"/>
        <source>Total Machines</source>
        <translation>Total des machines</translation>
    </message>
    <message>
        <location filename="../network_scan_window.cpp" line="171"/>
        <source>Scanned</source>
        <translation>Analysées</translation>
    </message>
    <message>
        <location filename="../network_scan_window.cpp" line="171"/>
        <source>New</source>
        <translation>Nouvelles</translation>
    </message>
    <message>
        <location filename="../network_scan_window.cpp" line="171"/>
        <source>Audited</source>
        <translation>Auditées</translation>
    </message>
    <message>
        <location filename="../network_scan_window.cpp" line="173"/>
        <source>Scan Log</source>
        <translation>Journal d&apos;analyse</translation>
    </message>
    <message>
        <location filename="../network_scan_window.cpp" line="174"/>
        <source>&amp;Stop Scan</source>
        <translation>&amp;Arrêter l&apos;analyse</translation>
    </message>
    <message>
        <location filename="../network_scan_window.cpp" line="175"/>
        <source>Save &amp;Log</source>
        <translation>&amp;Enregistrer le journal</translation>
    </message>
    <message>
        <location filename="../network_scan_window.cpp" line="176"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../network_scan_window.cpp" line="191"/>
        <source>Scan already in progress</source>
        <translation>Une analyse est déjà en cours</translation>
    </message>
    <message>
        <location filename="../network_scan_window.cpp" line="215"/>
        <source>Scanning Machines</source>
        <translation>Analyse des machines</translation>
    </message>
    <message>
        <location filename="../network_scan_window.cpp" line="222"/>
        <source>Scanning Snapshot</source>
        <translation>Analyse de l&apos;instantané</translation>
    </message>
    <message>
        <location filename="../network_scan_window.cpp" line="234"/>
        <source>Scanning Network</source>
        <translation>Analyse du réseau</translation>
    </message>
    <message>
        <location filename="../network_scan_window.cpp" line="264"/>
        <source>Aborting Scan</source>
        <translation>Interruption de l&apos;analyse</translation>
    </message>
    <message>
        <location filename="../network_scan_window.cpp" line="274"/>
        <source>Log files (*.log)</source>
        <translation>Fichiers journaux (*.log)</translation>
    </message>
    <message>
        <location filename="../network_scan_window.cpp" line="278"/>
        <source>Log file saved successfully</source>
        <translation>Le fichier journal a bien été enregistré</translation>
    </message>
    <message>
        <location filename="../network_scan_window.cpp" line="280"/>
        <source>The log could not be written to %1.</source>
        <translation>Impossible d&apos;écrire le journal dans %1.</translation>
    </message>
    <message>
        <location filename="../network_scan_window.cpp" line="298"/>
        <source>Scan Cancelled</source>
        <translation>Analyse annulée</translation>
    </message>
    <message>
        <location filename="../network_scan_window.cpp" line="298"/>
        <source>Scan Complete</source>
        <translation>Analyse terminée</translation>
    </message>
</context>
</TS>
