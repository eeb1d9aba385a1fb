/*
 * Shows the e-mail composer as a window and carries data between its controls and the TNotificador
 * members. gerenciarNotificacoes lets the composer load senders and recipients and then copies
 * them to the combo box and to an in-memory dataset behind the grid, where the user ticks rows and
 * edits addresses. When Enviar runs, LeCamposTela copies everything back before the list is built.
 * Attachments have no such copy step: listaAnexos is the real list, and the tree only mirrors it,
 * so both must be changed together.
 */
#include "framework/U_Notify_Form.h"

#include "framework/U_PesquisaGlobal2.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"
#include "vcl/Dialogs.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Field names of the recipient dataset, used alike when it is created, filled, marked and read
// back.
const QString kSelecionado = QStringLiteral("SELECIONADO");
const QString kCodigo = QStringLiteral("CODIGO_CLIENTE");
const QString kRazaoSocial = QStringLiteral("RAZAO_SOCIAL");
const QString kEmail = QStringLiteral("EMAIL");
const QString kIdEntidade = QStringLiteral("ID_ENTIDADE");

// Ids and process numbers written into the search texts: our own numbers, never typed text.
QString numeroSQL(double valor) { return QString::number(valor, 'g', 15); }

// Makes an SQL literal: the text is put in quotes and each quote inside it is doubled, so O'Neil
// becomes 'O''Neil'.
QString textoSQL(const QString &texto) { return QLatin1Char('\'') + QString(texto).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\''); }

// The type names of the e-mail addresses, as the composer names them.
QString nomeTipoSQL(const QString &coluna)
{
    // Builds an Oracle decode that shows type names in the search instead of codes, such as
    // decode(m.TIPO_MAIL, 'FI', 'Financeiro', and so on. The names come from NomeTipoEmail, but a
    // code added there must also be added to the list below, or it shows the fallback name.
    QString decode = QStringLiteral("decode(") + coluna;
    for (const char *tipo : {"FI", "FA", "CO", "EX", "PE", "CP"})
        decode += QStringLiteral(", ") + textoSQL(QString::fromLatin1(tipo)) + QStringLiteral(", ")
                  + textoSQL(TNotificador::NomeTipoEmail(QString::fromLatin1(tipo)));
    // The last argument of decode is its default; an empty type makes NomeTipoEmail return the
    // fallback name.
    return decode + QStringLiteral(", ") + textoSQL(TNotificador::NomeTipoEmail(QString())) + QLatin1Char(')');
}

}  // namespace

// Builds all the controls in code and connects them at the end, once every button exists. The data
// shown comes later, from gerenciarNotificacoes and FormShow.
TF_Notify::TF_Notify(QWidget *owner) : TF_Single_Form5(owner)
{
    setObjectName(QStringLiteral("F_Notify"));
    SetCaption(QStringLiteral("Notificação"));
    resize(760, 640);

    btnEnviar = ToolBar1->AddButton(QStringLiteral("btnEnviar"), QStringLiteral("&Enviar"));
    btnEnviar->setToolTip(QStringLiteral("Enviar Notificação"));
    btnEnviar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // Puts the send button ahead of the exit button.
    ToolBar1->Reorder({btnEnviar, B_Sair});

    auto *layout = new QVBoxLayout(Panel_Client);
    auto *campos = new QGridLayout;
    layout->addLayout(campos);
    cmbRemetente = new TComboBox(Panel_Client);
    cmbRemetente->setObjectName(QStringLiteral("cmbRemetente"));
    edtAssunto = new TEdit(Panel_Client);
    edtAssunto->setObjectName(QStringLiteral("edtAssunto"));
    btnLocalizarAssunto = new TSpeedButton(Panel_Client, QStringLiteral("..."));
    btnLocalizarAssunto->setObjectName(QStringLiteral("btnLocalizarAssunto"));
    btnLocalizarAssunto->setToolTip(QStringLiteral("Selecionar o Assunto"));
    meMensagens = new TMemo(Panel_Client);
    meMensagens->setObjectName(QStringLiteral("meMensagens"));
    campos->addWidget(new TLabel(Panel_Client, QStringLiteral("Remetente")), 0, 0);
    campos->addWidget(cmbRemetente, 0, 1, 1, 2);
    campos->addWidget(new TLabel(Panel_Client, QStringLiteral("Assunto")), 1, 0);
    campos->addWidget(edtAssunto, 1, 1);
    campos->addWidget(btnLocalizarAssunto, 1, 2);
    campos->addWidget(new TLabel(Panel_Client, QStringLiteral("Mensagem")), 2, 0, Qt::AlignTop);
    campos->addWidget(meMensagens, 2, 1, 1, 2);

    gbDestinatarios = new TGroupBox(Panel_Client, QStringLiteral("Destinatários"));
    gbDestinatarios->setObjectName(QStringLiteral("gbDestinatarios"));
    auto *destinos = new QVBoxLayout(gbDestinatarios);
    // An in-memory table, so ticks and typed addresses change nothing in the database until the
    // user sends.
    mdDestinatarios = new TRxMemoryData(this);
    mdDestinatarios->SetName(QStringLiteral("mdDestinatarios"));
    mdDestinatarios->AddField(kSelecionado, TFieldType::Integer);
    mdDestinatarios->AddField(kCodigo, TFieldType::Float);
    mdDestinatarios->AddField(kRazaoSocial, TFieldType::String, 150);
    // A memo field, unlike the name with its 150 characters, because it holds all the addresses of
    // a recipient joined by ";".
    mdDestinatarios->AddField(kEmail, TFieldType::Memo);
    // Has no grid column, but the row must carry it: LeCamposTela and the address search take the
    // entity from here.
    mdDestinatarios->AddField(kIdEntidade, TFieldType::Float);
    dsDestinatarios = new TDataSource(this);
    dsDestinatarios->SetDataSet(mdDestinatarios);
    grdDestinatarios = new TcxGrid(gbDestinatarios);
    grdDestinatarios->setObjectName(QStringLiteral("grdDestinatarios"));
    tvDestinatarios = grdDestinatarios->AddView();
    tvDestinatarios->setObjectName(QStringLiteral("tvDestinatarios"));
    TcxGridDBColumn &tick = tvDestinatarios->AddColumn(kSelecionado, QString(), 24);
    tick.CheckBox = true;
    tvDestinatarios->AddColumn(kCodigo, QStringLiteral("Código"), 60);
    tvDestinatarios->AddColumn(kRazaoSocial, QStringLiteral("Razão Social"), 240);
    // The addresses can be typed over in the grid; code and name are given no such setting.
    tvDestinatarios->AddColumn(kEmail, QStringLiteral("e-mail"), 300).Editing = true;
    tvDestinatarios->ColumnsChanged();
    tvDestinatarios->SetDataSource(dsDestinatarios);
    destinos->addWidget(grdDestinatarios, 1);
    auto *botoes = new QHBoxLayout;
    btnEmailDestinatario = new TSpeedButton(gbDestinatarios, QStringLiteral("..."));
    btnEmailDestinatario->setObjectName(QStringLiteral("btnEmailDestinatario"));
    btnSelecionarTodos = new TButton(gbDestinatarios, QStringLiteral("Selecionar Todos"));
    btnSelecionarTodos->setObjectName(QStringLiteral("btnSelecionarTodos"));
    btnDesmarcarTodos = new TButton(gbDestinatarios, QStringLiteral("Desmarcar Todos"));
    btnDesmarcarTodos->setObjectName(QStringLiteral("btnDesmarcarTodos"));
    btnInverterSelecao = new TButton(gbDestinatarios, QStringLiteral("Inverter Seleção"));
    btnInverterSelecao->setObjectName(QStringLiteral("btnInverterSelecao"));
    botoes->addWidget(btnEmailDestinatario);
    botoes->addStretch(1);
    botoes->addWidget(btnSelecionarTodos);
    botoes->addWidget(btnDesmarcarTodos);
    botoes->addWidget(btnInverterSelecao);
    destinos->addLayout(botoes);
    layout->addWidget(gbDestinatarios, 1);

    pnlAnexo = new TGroupBox(Panel_Client, QStringLiteral("Anexo"));
    pnlAnexo->setObjectName(QStringLiteral("pnlAnexo"));
    auto *anexos = new QVBoxLayout(pnlAnexo);
    lvAnexos = new QTreeWidget(pnlAnexo);
    lvAnexos->setObjectName(QStringLiteral("lvAnexos"));
    lvAnexos->setColumnCount(2);
    lvAnexos->setHeaderLabels({QStringLiteral("Arquivo"), QStringLiteral("Tamanho")});
    lvAnexos->setRootIsDecorated(false);
    lvAnexos->header()->resizeSection(0, 420);
    anexos->addWidget(lvAnexos, 1);
    auto *botoesAnexo = new QHBoxLayout;
    btnAnexarArquivo = new TButton(pnlAnexo, QStringLiteral("Anexar Arquivo"));
    btnAnexarArquivo->setObjectName(QStringLiteral("btnAnexarArquivo"));
    btnRemoverAnexo = new TButton(pnlAnexo, QStringLiteral("Remover Anexo"));
    btnRemoverAnexo->setObjectName(QStringLiteral("btnRemoverAnexo"));
    botoesAnexo->addStretch(1);
    botoesAnexo->addWidget(btnAnexarArquivo);
    botoesAnexo->addWidget(btnRemoverAnexo);
    anexos->addLayout(botoesAnexo);
    layout->addWidget(pnlAnexo);

    btnEnviar->OnClick = [this](QObject *s) { btnEnviarClick(s); };
    btnEmailDestinatario->OnClick = [this](QObject *s) { btnEmailDestinatarioClick(s); };
    btnLocalizarAssunto->OnClick = [this](QObject *s) { btnLocalizarAssuntoClick(s); };
    btnSelecionarTodos->OnClick = [this](QObject *s) { btnSelecionarTodosClick(s); };
    btnDesmarcarTodos->OnClick = [this](QObject *s) { btnDesmarcarTodosClick(s); };
    btnInverterSelecao->OnClick = [this](QObject *s) { btnInverterSelecaoClick(s); };
    btnAnexarArquivo->OnClick = [this](QObject *s) { btnAnexarArquivoClick(s); };
    btnRemoverAnexo->OnClick = [this](QObject *s) { btnRemoverAnexoClick(s); };
    // The tree is a plain Qt widget without an OnClick member, so its signal is connected directly
    // and the handler is run through DispatchEvent.
    connect(lvAnexos, &QTreeWidget::itemDoubleClicked, this, [this] { DispatchEvent([this] { lvAnexosDblClick(lvAnexos); }); });
}

// Makes sure the search dialog exists, since the two search buttons use F_PesquisaGlobal2 without
// testing it. It is created without an owner and therefore does not go away with this form.
void TF_Notify::FormCreate()
{
    TF_Single_Form5::FormCreate();
    // The composer may run before the start-up created the search dialog; it then lives as that one.
    if (!F_PesquisaGlobal2)
        F_PesquisaGlobal2 = CreateForm<TF_PesquisaGlobal2>(nullptr);
}

void TF_Notify::FormShow()
{
    TF_Single_Form5::FormShow();
    // The tree is rebuilt from listaAnexos at each showing: attachments a caller added beforehand
    // become visible, and showing the form again does not repeat rows.
    lvAnexos->clear();
    for (int i = 0; i < listaAnexos.Count(); ++i)
        mostraAnexo(*listaAnexos.Objects(i));
}

// Does the composer's work and then shows the result. The method in TNotificador is not virtual,
// so it must be called on the form itself; through a TNotificador pointer only the members would
// be filled and the controls would stay as they were. Subject and message already on the screen
// are left alone.
void TF_Notify::gerenciarNotificacoes(double idTipoProcesso, const QString &tabela, std::shared_ptr<TListaEntidades> ListaEntidade,
                                      double vCodigoEmpresa, bool vExibiListaAnexos)
{
    pnlAnexo->setVisible(vExibiListaAnexos);
    // Without the attachment panel the message box is made 130 pixels taller, 378 instead of 248.
    meMensagens->setFixedHeight(vExibiListaAnexos ? 248 : 378);
    // Closing and reopening gives an open dataset to start from, which mostraDestinatarios needs
    // in order to append.
    mdDestinatarios->Close();
    mdDestinatarios->Open();
    // Has to run before the controls are filled, because it rebuilds Remetentes and Destinatarios.
    TNotificador::gerenciarNotificacoes(idTipoProcesso, tabela, std::move(ListaEntidade), vCodigoEmpresa, vExibiListaAnexos);
    cmbRemetente->SetItems(Remetentes);
    // Selects the first candidate, the same one the composer put in Remetente; -1 leaves the combo
    // without a selection when there is none.
    cmbRemetente->SetItemIndex(Remetentes.isEmpty() ? -1 : 0);
    mostraDestinatarios();
}

// Replaces the dataset's rows with the composer's recipients. It is the counterpart of
// LeCamposTela, so a new recipient field has to be added to both.
void TF_Notify::mostraDestinatarios()
{
    // Keeps the grid from following every appended row. Each DisableControls needs its
    // EnableControls, or the grid would stay frozen, which is why the handler below enables them
    // again before it passes the error on.
    mdDestinatarios->DisableControls();
    try {
        mdDestinatarios->EmptyTable();
        for (const TDestinatario &d : Destinatarios) {
            mdDestinatarios->Append();
            mdDestinatarios->FieldByName(kSelecionado)->SetAsInteger(d.SELECIONADO);
            mdDestinatarios->FieldByName(kCodigo)->SetValue(d.CODIGO_CLIENTE);
            mdDestinatarios->FieldByName(kRazaoSocial)->SetAsString(d.RAZAO_SOCIAL);
            mdDestinatarios->FieldByName(kEmail)->SetAsString(d.EMAIL);
            mdDestinatarios->FieldByName(kIdEntidade)->SetValue(d.ID_ENTIDADE);
            mdDestinatarios->Post();
        }
        // Appending leaves the cursor on the last row; the user starts at the first one.
        mdDestinatarios->First();
    } catch (...) {
        mdDestinatarios->EnableControls();
        throw;
    }
    mdDestinatarios->EnableControls();
}

// Called by Enviar after the user has confirmed. The screen is the authority from here on: the
// recipients loaded earlier are thrown away and rebuilt from the rows, unticked ones included,
// which alimentarListaNotificacoes then skips.
void TF_Notify::LeCamposTela()
{
    // Settles an edit still open in the grid, so that an address just typed is in the row before
    // the rows are read.
    mdDestinatarios->CheckBrowseMode();
    Destinatarios.clear();
    // The field positions are looked up once, and the loop then reads the rows by number without
    // moving the cursor.
    const int selecionado = mdDestinatarios->FieldByName(kSelecionado)->Index();
    const int codigo = mdDestinatarios->FieldByName(kCodigo)->Index();
    const int razao = mdDestinatarios->FieldByName(kRazaoSocial)->Index();
    const int email = mdDestinatarios->FieldByName(kEmail)->Index();
    const int id = mdDestinatarios->FieldByName(kIdEntidade)->Index();
    for (int r = 0; r < mdDestinatarios->rowCount(); ++r) {
        TDestinatario d;
        d.SELECIONADO = mdDestinatarios->rowValue(r, selecionado).toInt();
        d.CODIGO_CLIENTE = mdDestinatarios->rowValue(r, codigo);
        d.RAZAO_SOCIAL = mdDestinatarios->rowValue(r, razao).toString();
        d.EMAIL = mdDestinatarios->rowValue(r, email).toString();
        d.ID_ENTIDADE = mdDestinatarios->rowValue(r, id);
        Destinatarios.append(d);
    }
    Remetente = cmbRemetente->Text();
    Assunto = edtAssunto->Text();
    Mensagem = meMensagens->Text();
}

// The form stays open when Enviar returns false, for instance when the user declines or has ticked
// nobody, so that the input can be corrected.
void TF_Notify::btnEnviarClick(QObject *)
{
    if (Enviar())
        Close();
}

// Adds one of the entity's stored addresses to the recipient on the current row. Nothing happens
// when the grid is empty or the search returns no address.
void TF_Notify::btnEmailDestinatarioClick(QObject *)
{
    mdDestinatarios->CheckBrowseMode();
    if (mdDestinatarios->IsEmpty())
        return;
    const double idEntidade = mdDestinatarios->FieldByName(kIdEntidade)->AsFloat();
    const QString tipo = TipoEmailProcesso(idProcesso);
    QString sql = QStringLiteral("select m.EMAIL \"Email\", ") + nomeTipoSQL(QStringLiteral("m.TIPO_MAIL"))
                  + QStringLiteral(" \"Tipo de Email\" from NOVRA_VEN.ENTIDADE_EMAIL m where m.ID_ENTIDADE = ") + numeroSQL(idEntidade)
                  + QStringLiteral(" and m.EMAIL is not null");
    // Addresses of the process's own type are left out, as the composer has already put them in
    // the row. The null test is needed because in SQL a null type compared with <> is not true and
    // would vanish from the list. A process without a type lists every address.
    if (!tipo.isEmpty())
        sql += QStringLiteral(" and (m.TIPO_MAIL is null or m.TIPO_MAIL <> ") + textoSQL(tipo) + QLatin1Char(')');
    const QVariant escolhido = F_PesquisaGlobal2->Open(sql, 1, 2, 3, pgWordSearch);
    if (escolhido.isNull() || escolhido.toString().isEmpty())
        return;
    TField *campo = mdDestinatarios->FieldByName(kEmail);
    const QString atual = campo->AsString();
    mdDestinatarios->Edit();
    // Appends instead of replacing: "a" with "b" chosen becomes "a;b", the format the composer
    // splits again. An empty field takes the address alone, since a leading semicolon would create
    // an empty part that the validation refuses.
    campo->SetAsString(atual.isEmpty() ? escolhido.toString() : atual + QLatin1Char(';') + escolhido.toString());
    mdDestinatarios->Post();
}

// Takes subject and message from a stored text of the current process. The search returns one
// value, which then serves as id_auto_texto to fetch both texts.
void TF_Notify::btnLocalizarAssuntoClick(QObject *)
{
    const QString processo = numeroSQL(idProcesso);
    const QVariant escolhido = F_PesquisaGlobal2->Open(
        QStringLiteral("select a.ID_AUTO_TEXTO \"Código\", a.ASSUNTO \"Assunto\", a.MENSAGEM \"Mensagem\" from NOVRA.AUTO_TEXTO a"
                       " where a.ID_PROCESSO_NOTIFICACAO = ")
            + processo,
        1, 2, 3, pgWordSearch);
    if (escolhido.isNull())
        return;
    // Repeats the restriction of the search, so the lookups stay within the same process.
    const QString condicao = QStringLiteral("id_processo_notificacao = ") + processo;
    const QVariant assunto = BuscaValor(QStringLiteral("NOVRA.AUTO_TEXTO"), QStringLiteral("assunto"), QStringLiteral("id_auto_texto"), condicao, escolhido);
    const QVariant mensagem = BuscaValor(QStringLiteral("NOVRA.AUTO_TEXTO"), QStringLiteral("mensagem"), QStringLiteral("id_auto_texto"), condicao, escolhido);
    edtAssunto->SetText(assunto.toString());
    QStringList linhas = meMensagens->Lines();
    // The subject is replaced, but the message is added after the existing lines, so what the user
    // has typed is kept and several texts can be combined.
    linhas << mensagem.toString();
    meMensagens->SetLines(linhas);
}

// Sets the tick of each row the grid view lists to novo(old value). The three selection buttons
// share it and differ only in that function. It works through the dataset cursor, so it has to
// restore the position and the controls afterwards.
void TF_Notify::marca(const std::function<int(int)> &novo)
{
    mdDestinatarios->CheckBrowseMode();
    // The bookmarks are collected before anything is changed, so posting a row cannot alter which
    // rows the loop visits.
    std::vector<TBookmark> linhas;
    for (int v = 0; v < tvDestinatarios->ViewRowCount(); ++v)
        linhas.push_back(tvDestinatarios->ViewRowBookmark(v));
    const TBookmark atual = mdDestinatarios->GetBookmark();
    TField *campo = mdDestinatarios->FieldByName(kSelecionado);
    mdDestinatarios->DisableControls();
    try {
        for (const TBookmark b : linhas) {
            mdDestinatarios->GotoBookmark(b);
            mdDestinatarios->Edit();
            campo->SetAsInteger(novo(campo->AsInteger()));
            mdDestinatarios->Post();
        }
        // Goes back to the row the user was on, if there was one.
        if (atual)
            mdDestinatarios->GotoBookmark(atual);
    } catch (...) {
        // The error still reaches the caller, but not with the grid left disabled.
        mdDestinatarios->EnableControls();
        throw;
    }
    mdDestinatarios->EnableControls();
}

void TF_Notify::btnSelecionarTodosClick(QObject *)
{
    marca([](int) { return 1; });
}

void TF_Notify::btnDesmarcarTodosClick(QObject *)
{
    marca([](int) { return 0; });
}

void TF_Notify::btnInverterSelecaoClick(QObject *)
{
    // Everything except 1 counts as not ticked, as in the composer, which sends only to rows whose
    // SELECIONADO is 1.
    marca([](int tick) { return tick == 1 ? 0 : 1; });
}

// Adds a row to the tree, which owns the item. The first column must hold the exact attachment
// name, because removing and opening find the attachment by that text.
void TF_Notify::mostraAnexo(const TAnexo &anexo)
{
    auto *item = new QTreeWidgetItem(lvAnexos);
    item->setText(0, anexo.nomeArquivo.toString());
    item->setText(1, anexo.tamanhoArquivo.toString());
}

// Attaches a chosen file for all recipients. Cancelling the dialog, or naming something that is
// not a regular file, ends without a message.
void TF_Notify::btnAnexarArquivoClick(QObject *)
{
    const QString caminho = OpenFileDialog(QStringLiteral("Anexar Arquivo"), QStringLiteral("Todos os arquivos (*.*)|*.*"));
    if (caminho.isEmpty())
        return;
    const QFileInfo info(caminho);
    if (!info.isFile())
        return;
    TAnexo anexo;
    anexo.nomeArquivo = info.fileName();
    // The absolute path is kept because the file is opened again only when the notification is
    // queued, and a relative one would depend on the working directory at that time.
    anexo.caminhoArquivo = info.absoluteFilePath();
    anexo.tamanhoArquivo = getTamanhoArquivoFormatado(info.absoluteFilePath());
    anexo.idEntidade = 0.0;
    // The row is added only if the composer accepted the file; a name already attached has been
    // refused with a warning, and the tree stays equal to listaAnexos.
    if (adicionarAnexo(anexo, 0))
        mostraAnexo(anexo);
}

void TF_Notify::btnRemoverAnexoClick(QObject *)
{
    QTreeWidgetItem *item = lvAnexos->currentItem();
    if (!item)
        return;
    // The name is read from the row, so the composer's entry goes first. Deleting the item
    // afterwards also takes it out of the tree.
    removerAnexo(item->text(0));
    delete item;
}

// Opens the attachment of the current row with AbreArquivo. The tree shows only name and size, so
// the path is fetched from listaAnexos; a name not found there is ignored.
void TF_Notify::lvAnexosDblClick(QObject *)
{
    QTreeWidgetItem *item = lvAnexos->currentItem();
    if (!item)
        return;
    const int i = listaAnexos.IndexOf(item->text(0));
    if (i >= 0)
        AbreArquivo(listaAnexos.Objects(i)->caminhoArquivo.toString());
}
