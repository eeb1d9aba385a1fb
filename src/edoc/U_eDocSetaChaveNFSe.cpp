/*
 * Records by hand the key of a service note in the NFS-e database, turning its rejected row into a
 * sent one. The caller must put the RPS number into edNFSe before showing the dialog, since that
 * box is disabled and an empty one stops OK with the same warning as a missing key. OK then opens
 * a separate connection from the settings, runs one update and ends the dialog with mrOk.
 */
#include "edoc/U_eDocSetaChaveNFSe.h"

#include "db/Database.h"
#include "db/Query.h"
#include "sys/Settings.h"
#include "vcl/Dialogs.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

TF_eDocSetaChaveNFSe::TF_eDocSetaChaveNFSe(QWidget *owner) : TF_Single_Form5(owner)
{
    setObjectName(QStringLiteral("F_eDocSetaChaveNFSe"));
    SetCaption(QStringLiteral("Informe Chave NFSe"));
    btnOk = ToolBar1->AddButton(QStringLiteral("btnOk"), QStringLiteral("&OK"), QStringLiteral("Aplica a chave"));
    // The new button is taken out of the toolbar's list and put back at its head, so that OK
    // stands before the buttons already there.
    QList<QWidget *> ordem = ToolBar1->Controls();
    ordem.removeAll(btnOk);
    ordem.prepend(btnOk);
    ToolBar1->Reorder(ordem);
    btnOk->OnClick = [this](QObject *s) { btnOkClick(s); };
    auto *l = new QVBoxLayout(Panel_Client);
    // edit is a reference to the member pointer, so the call itself fills edNFSe or edChave; the
    // rows stand in the order of the calls.
    auto linha = [&](TEdit *&edit, const char *nome, const QString &rotulo) {
        auto *h = new QHBoxLayout;
        h->addWidget(new TLabel(Panel_Client, rotulo));
        edit = new TEdit(Panel_Client);
        edit->setObjectName(QString::fromLatin1(nome));
        h->addWidget(edit, 1);
        l->addLayout(h);
    };
    linha(edNFSe, "edNFSe", QStringLiteral("NFSe"));
    edNFSe->setEnabled(false);
    linha(edChave, "edChave", QStringLiteral("Informe Chave Consultada na Prefeitura"));
    edChave->SetCharCase(TEditCharCase::ecUpperCase);
    lblAviso = new TLabel(Panel_Client,
                          QStringLiteral("É necessário informar manualmente a chave da nota consultada na prefeitura. Porque por algum motivo a "
                                         "prefeitura não retornou essa chave da nota que é composta por 8 letras separadas por um hifen, por "
                                         "exemplo: ABCD-XYZW"));
    lblAviso->setObjectName(QStringLiteral("lblAviso"));
    lblAviso->setWordWrap(true);
    QPalette vermelho = lblAviso->palette();
    vermelho.setColor(QPalette::WindowText, Qt::red);
    lblAviso->setPalette(vermelho);
    l->addWidget(lblAviso);
    l->addStretch(1);
    resize(460, 200);
}

void TF_eDocSetaChaveNFSe::btnOkClick(QObject *)
{
    const QString numero = edNFSe->Text().trimmed();
    const QString chave = edChave->Text().trimmed();
    // The length is counted after trimming and includes the hyphen: ABCD-XYZW has nine characters
    // and passes, ABCD-XY has seven and is refused.
    if (chave.size() < 8 || numero.isEmpty()) {
        MessageBox(QStringLiteral("Informe a chave!"), Caption(), MB_OK | MB_ICONWARNING);
        return;
    }
    // The store is the service's, reached on a connection of its own named by the settings.
    TDatabase base;
    base.SetDatabaseName(QStringLiteral("EdocNFSe"));
    base.Params.Add(QStringLiteral("SERVER NAME=") + sys::setting(QStringLiteral("edoc/nfse_base")).toString());
    base.Params.Add(QStringLiteral("USER NAME=") + sys::setting(QStringLiteral("edoc/nfse_usuario")).toString());
    base.Params.Add(QStringLiteral("PASSWORD=") + sys::setting(QStringLiteral("edoc/nfse_senha")).toString());
    base.Open();
    TQuery q;
    q.SetDatabaseName(QStringLiteral("EdocNFSe"));
    // The protocol text the service reads back: key, the day at midnight, then its fixed tail.
    const QDate hoje = QDate::currentDate();
    // Only a row still marked REJEITADA is matched, so one already set to ENVIADA is left alone
    // when OK is used again for the same number.
    q.SQL.SetText(QStringLiteral("UPDATE \"TspdNFSe\" SET nprotocolo = :nprotocolo, dtautorizacao = :dtautorizacao, nnota = :nnota,\n"
                                 "       codverificacao = :codverificacao, situacao = :situacao\n"
                                 " WHERE nrps = :nrps AND situacao = :rejeitada"));
    // For the key ABCD-XYZW the text is ABCD-XYZW, an underscore, the current day as dd/MM/yyyy, a
    // space and 00:00:00_1_2705101.
    q.ParamByName(QStringLiteral("nprotocolo"))->SetAsString(chave + QLatin1Char('_') + hoje.toString(QStringLiteral("dd/MM/yyyy"))
                                                              + QStringLiteral(" 00:00:00_1_2705101"));
    q.ParamByName(QStringLiteral("dtautorizacao"))->SetAsDate(hoje);
    q.ParamByName(QStringLiteral("nnota"))->SetAsString(numero);
    q.ParamByName(QStringLiteral("codverificacao"))->SetAsString(QString());
    q.ParamByName(QStringLiteral("situacao"))->SetAsString(QStringLiteral("ENVIADA"));
    q.ParamByName(QStringLiteral("nrps"))->SetAsString(numero);
    q.ParamByName(QStringLiteral("rejeitada"))->SetAsString(QStringLiteral("REJEITADA"));
    q.ExecSQL();
    // The query lets go of the connection's name before the connection closes. An exception
    // further up skips the lines below, so mrOk is set only after the update has run.
    q.SetDatabaseName(QString());
    base.Close();
    MessageBox(QStringLiteral("Ok, chave aplicada!"), Caption(), MB_OK | MB_ICONINFORMATION);
    SetModalResult(mrOk);
}
