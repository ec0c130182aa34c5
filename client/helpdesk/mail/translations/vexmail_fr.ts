<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>Composer</name>
    <message>
        <location filename="../composed_message.cpp" line="13"/>
        <source>The file %1 cannot be read: %2</source>
        <translation>Le fichier %1 ne peut pas être lu : %2</translation>
    </message>
    <message>
        <location filename="../composed_message.cpp"/>
        <source>The attachment %1 is no longer on the server: remove it and send again.</source>
        <translation>La pièce jointe %1 n&apos;est plus sur le serveur : retirez-la et envoyez de nouveau.</translation>
    </message>
</context>
<context>
    <name>DownloadWindow</name>
    <message>
        <location filename="../download_window.cpp" line="44"/>
        <source>%1 is a program or a launcher: it is not opened. Save it and look at it first.</source>
        <translation>%1 est un programme ou un lanceur : il n&apos;est pas ouvert. Enregistrez-le et examinez-le d&apos;abord.</translation>
    </message>
    <message>
        <location filename="../download_window.cpp" line="49"/>
        <source>%1 may not be a document. Do you want to open it anyway?</source>
        <translation>%1 n&apos;est peut-être pas un document. Voulez-vous l&apos;ouvrir quand même ?</translation>
    </message>
</context>
<context>
    <name>MessageWindow</name>
    <message>
        <location filename="../message_rules.cpp" line="65"/>
        <source>---------- Original Message Follows ----------</source>
        <translation>---------- Message d&apos;origine ----------</translation>
    </message>
    <message>
        <location filename="../message_rules.cpp" line="66"/>
        <source>Sent:</source>
        <translation>Envoyé :</translation>
    </message>
    <message>
        <location filename="../message_rules.cpp" line="66"/>
        <source>From:</source>
        <translation>De :</translation>
    </message>
    <message>
        <location filename="../message_rules.cpp" line="67"/>
        <source>Subject:</source>
        <translation>Objet :</translation>
    </message>
</context>
<context>
    <name>vex::client::AddressPicker</name>
    <message>
        <location filename="../address_picker.cpp" line="31"/>
        <source>Select Addresses</source>
        <translation>Choisir les adresses</translation>
    </message>
    <message>
        <location filename="../address_picker.cpp" line="38"/>
        <source>Getting address list</source>
        <translation>Chargement du carnet d&apos;adresses</translation>
    </message>
    <message>
        <location filename="../address_picker.cpp" line="39"/>
        <source>No addresses</source>
        <translation>Aucune adresse</translation>
    </message>
    <message>
        <location filename="../address_picker.cpp" line="40"/>
        <source>Rows %1 to %2 of %3 total</source>
        <translation>Lignes %1 à %2 sur %3</translation>
    </message>
    <message>
        <location filename="../address_picker.cpp" line="41"/>
        <source>Filed As</source>
        <translation>Classé sous</translation>
    </message>
    <message>
        <location filename="../address_picker.cpp" line="42"/>
        <source>Email</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <location filename="../address_picker.cpp" line="44"/>
        <source>Add &gt;&gt;</source>
        <translation>Ajouter &gt;&gt;</translation>
    </message>
    <message>
        <location filename="../address_picker.cpp" line="46"/>
        <source>&lt;&lt; Remove</source>
        <translation>&lt;&lt; Retirer</translation>
    </message>
    <message>
        <location filename="../address_picker.cpp" line="54"/>
        <source>Address book</source>
        <translation>Carnet d&apos;adresses</translation>
    </message>
    <message>
        <location filename="../address_picker.cpp" line="58"/>
        <source>Selected addresses</source>
        <translation>Adresses choisies</translation>
    </message>
    <message>
        <location filename="../address_picker.cpp" line="68"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../address_picker.cpp" line="69"/>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <location filename="../address_picker.cpp" line="70"/>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
</context>
<context>
    <name>vex::client::ComposerWindow</name>
    <message>
        <location filename="../composer_window.cpp" line="110"/>
        <location filename="../composer_window.cpp" line="145"/>
        <source>Attach...</source>
        <translation>Joindre...</translation>
    </message>
    <message>
        <location filename="../composer_window.cpp" line="112"/>
        <source>View</source>
        <translation>Afficher</translation>
    </message>
    <message>
        <location filename="../composer_window.cpp" line="113"/>
        <source>Remove</source>
        <translation>Retirer</translation>
    </message>
    <message>
        <location filename="../composer_window.cpp" line="140"/>
        <source>Send</source>
        <translation>Envoyer</translation>
    </message>
    <message>
        <location filename="../composer_window.cpp" line="141"/>
        <source>Send and wait for customer&apos;s response</source>
        <translation>Envoyer et attendre la réponse du client</translation>
    </message>
    <message>
        <location filename="../composer_window.cpp" line="142"/>
        <source>Just Send (retain existing helpcall status)</source>
        <translation>Envoyer seulement (garder l&apos;état de l&apos;appel)</translation>
    </message>
    <message>
        <location filename="../composer_window.cpp" line="143"/>
        <source>Send and close the helpcall</source>
        <translation>Envoyer et clore l&apos;appel</translation>
    </message>
    <message>
        <location filename="../composer_window.cpp" line="144"/>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <location filename="../composer_window.cpp" line="146"/>
        <source>Print</source>
        <translation>Imprimer</translation>
    </message>
    <message>
        <location filename="../composer_window.cpp" line="147"/>
        <source>Preview</source>
        <translation>Aperçu</translation>
    </message>
    <message>
        <location filename="../composer_window.cpp" line="148"/>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <location filename="../composer_window.cpp" line="205"/>
        <source>Font...</source>
        <translation>Police...</translation>
    </message>
    <message>
        <location filename="../composer_window.cpp" line="210"/>
        <source>B</source>
        <translation>G</translation>
    </message>
    <message>
        <location filename="../composer_window.cpp" line="213"/>
        <source>I</source>
        <translation>I</translation>
    </message>
    <message>
        <location filename="../composer_window.cpp" line="215"/>
        <source>U</source>
        <translation>S</translation>
    </message>
    <message>
        <location filename="../composer_window.cpp" line="221"/>
        <source>Left</source>
        <translation>À gauche</translation>
    </message>
    <message>
        <location filename="../composer_window.cpp" line="222"/>
        <source>Center</source>
        <translation>Centré</translation>
    </message>
    <message>
        <location filename="../composer_window.cpp" line="223"/>
        <source>Right</source>
        <translation>À droite</translation>
    </message>
    <message>
        <location filename="../composer_window.cpp" line="224"/>
        <source>Justify</source>
        <translation>Justifié</translation>
    </message>
    <message>
        <location filename="../composer_window.cpp" line="236"/>
        <source>Bullets</source>
        <translation>Puces</translation>
    </message>
    <message>
        <location filename="../composer_window.cpp" line="237"/>
        <source>Numbering</source>
        <translation>Numérotation</translation>
    </message>
    <message>
        <location filename="../composer_window.cpp" line="245"/>
        <source>Decrease Indent</source>
        <translation>Diminuer le retrait</translation>
    </message>
    <message>
        <location filename="../composer_window.cpp" line="246"/>
        <source>Increase Indent</source>
        <translation>Augmenter le retrait</translation>
    </message>
    <message>
        <location filename="../composer_window.cpp" line="252"/>
        <source>Hyperlink</source>
        <translation>Lien hypertexte</translation>
    </message>
    <message>
        <location filename="../composer_window.cpp" line="252"/>
        <source>Address:</source>
        <translation>Adresse :</translation>
    </message>
    <message>
        <location filename="../composer_window.cpp" line="263"/>
        <source>Hyperlink...</source>
        <translation>Lien hypertexte...</translation>
    </message>
    <message>
        <location filename="../composer_window.cpp" line="265"/>
        <source>Horizontal Line</source>
        <translation>Ligne horizontale</translation>
    </message>
    <message>
        <location filename="../composer_window.cpp" line="269"/>
        <source>Insert</source>
        <translation>Insérer</translation>
    </message>
    <message>
        <location filename="../composer_window.cpp" line="286"/>
        <location filename="../composer_window.cpp" line="554"/>
        <source>To</source>
        <translation>À</translation>
    </message>
    <message>
        <location filename="../composer_window.cpp" line="286"/>
        <location filename="../composer_window.cpp" line="555"/>
        <source>CC</source>
        <translation>Cc</translation>
    </message>
    <message>
        <location filename="../composer_window.cpp" line="287"/>
        <location filename="../composer_window.cpp" line="556"/>
        <source>BCC</source>
        <translation>Cci</translation>
    </message>
    <message>
        <location filename="../composer_window.cpp" line="300"/>
        <source>Choose addresses from the address book</source>
        <translation>Choisir des adresses dans le carnet d&apos;adresses</translation>
    </message>
    <message>
        <location filename="../composer_window.cpp" line="304"/>
        <location filename="../composer_window.cpp" line="557"/>
        <source>Subject</source>
        <translation>Objet</translation>
    </message>
    <message>
        <location filename="../composer_window.cpp" line="306"/>
        <location filename="../composer_window.cpp" line="557"/>
        <source>Priority</source>
        <translation>Priorité</translation>
    </message>
    <message>
        <location filename="../composer_window.cpp" line="307"/>
        <source>Send as plain text</source>
        <translation>Envoyer en texte brut</translation>
    </message>
    <message>
        <location filename="../composer_window.cpp" line="312"/>
        <location filename="../composer_window.cpp" line="558"/>
        <source>Call Number</source>
        <translation>Numéro d&apos;appel</translation>
    </message>
    <message>
        <location filename="../composer_window.cpp" line="317"/>
        <source>Case Closed</source>
        <translation>Dossier clos</translation>
    </message>
    <message>
        <location filename="../composer_window.cpp" line="318"/>
        <source>Write Article</source>
        <translation>Rédiger un article</translation>
    </message>
    <message>
        <location filename="../composer_window.cpp" line="421"/>
        <source>You must specify at least one valid email address to send the message to.</source>
        <translation>Vous devez indiquer au moins une adresse e-mail valide à laquelle envoyer le message.</translation>
    </message>
    <message>
        <location filename="../composer_window.cpp" line="426"/>
        <source>Sending message to server</source>
        <translation>Envoi du message au serveur</translation>
    </message>
    <message>
        <location filename="../composer_window.cpp" line="426"/>
        <source>Saving message on the server</source>
        <translation>Enregistrement du message sur le serveur</translation>
    </message>
    <message>
        <location filename="../composer_window.cpp" line="445"/>
        <source>Getting helpcalls</source>
        <translation>Chargement des appels</translation>
    </message>
    <message>
        <location filename="../composer_window.cpp" line="483"/>
        <source>Attach</source>
        <translation>Joindre</translation>
    </message>
    <message>
        <location filename="../composer_window.cpp" line="554"/>
        <location filename="../composer_window.cpp" line="587"/>
        <source>New Message</source>
        <translation>Nouveau message</translation>
    </message>
    <message>
        <location filename="../composer_window.cpp" line="583"/>
        <source>Helpcall</source>
        <translation>Appel</translation>
    </message>
    <message>
        <location filename="../composer_window.cpp" line="620"/>
        <source>Sent mail is queued on the server; it leaves at the server&apos;s next mail check, if that is on, or when Check Mail runs.</source>
        <translation>Le courrier envoyé attend sur le serveur la prochaine relève, si elle est activée, ou la commande Relever.</translation>
    </message>
    <message>
        <location filename="../composer_window.cpp" line="624"/>
        <source>Sent mail is queued on the server; it leaves at the next mail check (every %1 min) or when Check Mail runs.</source>
        <translation>Le courrier envoyé attend sur le serveur la prochaine relève (toutes les %1 min) ou la commande Relever.</translation>
    </message>
    <message>
        <location filename="../composer_window.cpp" line="628"/>
        <source>Sent mail is queued on the server; it leaves when Check Mail runs.</source>
        <translation>Le courrier envoyé attend sur le serveur que Relever le courrier soit lancé.</translation>
    </message>
</context>
<context>
    <name>vex::client::DownloadWindow</name>
    <message>
        <location filename="../download_window.cpp" line="132"/>
        <location filename="../download_window.cpp" line="133"/>
        <source>Download Cancelled</source>
        <translation>Téléchargement annulé</translation>
    </message>
    <message>
        <location filename="../download_window.cpp" line="166"/>
        <source>Finished</source>
        <translation>Terminé</translation>
    </message>
    <message>
        <location filename="../download_window.cpp" line="186"/>
        <location filename="../download_window.cpp" line="225"/>
        <source>Downloading file %1 of %2</source>
        <translation>Téléchargement du fichier %1 sur %2</translation>
    </message>
    <message>
        <location filename="../download_window.cpp" line="188"/>
        <source>Getting file information</source>
        <translation>Lecture des informations du fichier</translation>
    </message>
    <message>
        <location filename="../download_window.cpp" line="190"/>
        <source>Saving %1</source>
        <translation>Enregistrement de %1</translation>
    </message>
    <message>
        <location filename="../download_window.cpp" line="192"/>
        <source>Downloading %1</source>
        <translation>Téléchargement de %1</translation>
    </message>
    <message>
        <location filename="../download_window.cpp" line="198"/>
        <source>The file %1 already exists.</source>
        <translation>Le fichier %1 existe déjà.</translation>
    </message>
    <message>
        <location filename="../download_window.cpp" line="199"/>
        <source>Do you want to overwrite the existing file?</source>
        <translation>Voulez-vous remplacer le fichier existant ?</translation>
    </message>
    <message>
        <location filename="../download_window.cpp" line="204"/>
        <source>%1 no longer exists on your server</source>
        <translation>%1 n&apos;existe plus sur votre serveur</translation>
    </message>
    <message>
        <location filename="../download_window.cpp" line="223"/>
        <source>File Download</source>
        <translation>Téléchargement de fichier</translation>
    </message>
    <message>
        <location filename="../download_window.cpp" line="226"/>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <location filename="../download_window.cpp" line="227"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../download_window.cpp" line="228"/>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <location filename="../download_window.cpp" line="229"/>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
</context>
<context>
    <name>vex::client::MessageWindow</name>
    <message>
        <location filename="../message_window.cpp" line="106"/>
        <location filename="../message_window.cpp" line="407"/>
        <source>From</source>
        <translation>De</translation>
    </message>
    <message>
        <location filename="../message_window.cpp" line="106"/>
        <location filename="../message_window.cpp" line="407"/>
        <source>To</source>
        <translation>À</translation>
    </message>
    <message>
        <location filename="../message_window.cpp" line="107"/>
        <location filename="../message_window.cpp" line="408"/>
        <source>CC</source>
        <translation>Cc</translation>
    </message>
    <message>
        <location filename="../message_window.cpp" line="107"/>
        <location filename="../message_window.cpp" line="409"/>
        <source>BCC</source>
        <translation>Cci</translation>
    </message>
    <message>
        <location filename="../message_window.cpp" line="108"/>
        <location filename="../message_window.cpp" line="410"/>
        <source>Subject</source>
        <translation>Objet</translation>
    </message>
    <message>
        <location filename="../message_window.cpp" line="108"/>
        <location filename="../message_window.cpp" line="410"/>
        <source>Priority</source>
        <translation>Priorité</translation>
    </message>
    <message>
        <location filename="../message_window.cpp" line="109"/>
        <source>Sent</source>
        <translation>Envoyé</translation>
    </message>
    <message>
        <location filename="../message_window.cpp" line="152"/>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <location filename="../message_window.cpp" line="153"/>
        <source>Save...</source>
        <translation>Enregistrer...</translation>
    </message>
    <message>
        <location filename="../message_window.cpp" line="196"/>
        <location filename="../message_window.cpp" line="405"/>
        <source>Message Details</source>
        <translation>Détails du message</translation>
    </message>
    <message>
        <location filename="../message_window.cpp" line="244"/>
        <source>Getting helpcalls</source>
        <translation>Chargement des appels</translation>
    </message>
    <message>
        <location filename="../message_window.cpp" line="320"/>
        <source>Close associated helpcall and return to main window?</source>
        <translation>Clore l&apos;appel associé et revenir à la fenêtre principale ?</translation>
    </message>
    <message>
        <location filename="../message_window.cpp" line="323"/>
        <source>Closing helpcall</source>
        <translation>Clôture de l&apos;appel</translation>
    </message>
    <message>
        <location filename="../message_window.cpp" line="339"/>
        <source>Are you sure you want to reassign the helpcall that this message relates to?</source>
        <translation>Voulez-vous vraiment rattacher ce message à un autre appel ?</translation>
    </message>
    <message>
        <location filename="../message_window.cpp" line="345"/>
        <source>Reassigning call number</source>
        <translation>Changement du numéro d&apos;appel</translation>
    </message>
    <message>
        <location filename="../message_window.cpp" line="361"/>
        <source>Refreshing helpcalls</source>
        <translation>Actualisation des appels</translation>
    </message>
    <message>
        <location filename="../message_window.cpp" line="386"/>
        <source>Save Attachment</source>
        <translation>Enregistrer la pièce jointe</translation>
    </message>
    <message>
        <location filename="../message_window.cpp" line="389"/>
        <source>Save Attachments</source>
        <translation>Enregistrer les pièces jointes</translation>
    </message>
    <message>
        <location filename="../message_window.cpp" line="396"/>
        <source>Are you sure you want to delete this message?</source>
        <translation>Voulez-vous vraiment supprimer ce message ?</translation>
    </message>
    <message>
        <location filename="../message_window.cpp" line="396"/>
        <source>Deleting message</source>
        <translation>Suppression du message</translation>
    </message>
    <message>
        <location filename="../message_window.cpp" line="406"/>
        <location filename="../message_window.cpp" line="430"/>
        <source>Call Number</source>
        <translation>Numéro d&apos;appel</translation>
    </message>
    <message>
        <location filename="../message_window.cpp" line="417"/>
        <source>Reply</source>
        <translation>Répondre</translation>
    </message>
    <message>
        <location filename="../message_window.cpp" line="418"/>
        <source>Reply to the sender of this message</source>
        <translation>Répondre à l&apos;expéditeur de ce message</translation>
    </message>
    <message>
        <location filename="../message_window.cpp" line="419"/>
        <source>Forward</source>
        <translation>Transférer</translation>
    </message>
    <message>
        <location filename="../message_window.cpp" line="420"/>
        <source>Forward this message to another address</source>
        <translation>Transférer ce message à une autre adresse</translation>
    </message>
    <message>
        <location filename="../message_window.cpp" line="421"/>
        <source>Resend</source>
        <translation>Renvoyer</translation>
    </message>
    <message>
        <location filename="../message_window.cpp" line="422"/>
        <source>Send this message again</source>
        <translation>Envoyer ce message à nouveau</translation>
    </message>
    <message>
        <location filename="../message_window.cpp" line="423"/>
        <source>Case Closed</source>
        <translation>Dossier clos</translation>
    </message>
    <message>
        <location filename="../message_window.cpp" line="424"/>
        <source>Close the helpcall this message belongs to</source>
        <translation>Clore l&apos;appel auquel appartient ce message</translation>
    </message>
    <message>
        <location filename="../message_window.cpp" line="425"/>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <location filename="../message_window.cpp" line="426"/>
        <source>View Source</source>
        <translation>Afficher la source</translation>
    </message>
    <message>
        <location filename="../message_window.cpp" line="427"/>
        <source>View as HTML</source>
        <translation>Afficher en HTML</translation>
    </message>
    <message>
        <location filename="../message_window.cpp" line="428"/>
        <source>Attachments</source>
        <translation>Pièces jointes</translation>
    </message>
    <message>
        <location filename="../message_window.cpp" line="429"/>
        <source>Helpcall</source>
        <translation>Appel</translation>
    </message>
    <message>
        <location filename="../message_window.cpp" line="431"/>
        <source>View</source>
        <translation>Afficher</translation>
    </message>
    <message>
        <location filename="../message_window.cpp"/>
        <source>Getting helpcall activity</source>
        <translation>Chargement de l&apos;activité de l&apos;appel</translation>
    </message>
    <message>
        <location filename="../message_window.cpp"/>
        <source>Getting messages</source>
        <translation>Chargement des messages</translation>
    </message>
</context>
</TS>
