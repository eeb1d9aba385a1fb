/*
 * Takes one supplier document from what the clerk typed to a modal import form. ImportaXML has to
 * run first: it loads the company's parameters and prepares the connection that B_ImportaClick
 * later uses. B_ImportaClick validates the input, obtains the text, derives the layout version and
 * has criaFormulario build the matching form, which later steps find through m_forma and the
 * form's global pointer. For an NF-e the duplicate, recipient and supplier checks then run against
 * that form before mostraFormulario shows it; a CT-e goes straight to it. A refused step shows its
 * own box and calls Abort, and the handlers let EAbort through so that no second box appears.
 */
#include "incoming/U_Dados_XML_Novo.h"

#include "db/DatabaseError.h"
#include "framework/U_PesquisaGlobal.h"
#include "incoming/LimitesXmlEntrada.h"
#include "incoming/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"
#include "incoming/U_Nota_Entrada_DE_PARA_Produtos_Novo.h"
#include "incoming/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "incoming/U_Nota_Entrada_Novo.h"
#include "module/Rotinas.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Fiscal.h"
#include "sys/Settings.h"
#include "vcl/Dialogs.h"
#include "xml/XmlDom.h"
#include "xml/XmlErrorText.h"

#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QXmlStreamReader>
#include <QVBoxLayout>

// Null until criaDadosXml fills it and null again once that window is destroyed;
// ImportaXmlFornecedor relies on this to know whether a window exists.
TF_Dados_XML_Novo *F_Dados_XML_Novo = nullptr;
QString AmbienteNFeDadosXML;

namespace {

// The failure being handled, shown in its box as the clerk reads it and raised again; a text the
// XML layer did not write goes on as it was raised.
[[noreturn]] void mostraErroXml(const QString &titulo)
{
    // Kept before the inner rethrow so that the very same exception object can go on at the end.
    // The function may only be called from inside a catch block: the bare throw below needs an
    // exception in flight.
    const std::exception_ptr erro = std::current_exception();
    QString texto;
    bool doXml = false;
    try {
        // Rethrowing into local handlers sorts the failure by type and extracts its text.
        // Something that is none of these three types leaves the function right here, without a
        // box.
        throw;
    } catch (const EXMLDocError &e) {
        texto = e.message();
        doXml = true;
    } catch (const Exception &e) {
        texto = e.Message();
    } catch (const std::exception &e) {
        texto = QString::fromUtf8(e.what());
    }
    const QString mostrado = XmlErrorForClerk(texto);
    MessageBox(mostrado, titulo, MB_OK | MB_ICONERROR);
    // The original exception, with its type, survives only when it did not come from the XML layer
    // and XmlErrorForClerk gave its text back unchanged. An EXMLDocError becomes a plain Exception
    // even if its wording stayed the same.
    if (!doXml && mostrado == texto)
        std::rethrow_exception(erro);
    throw Exception(mostrado);
}

// Developer mode reads an NF-e from any local file: only an installation that allows it.
const QString kPermiteModoDesenvolvedor = QStringLiteral("nota_entrada/permite_modo_desenvolvedor");

// Completes a name only when it has no suffix: "nota" becomes "nota.xml", "nota.txt" stays. The
// suffix is whatever follows the last dot, so "nota.2024" counts as already having one.
QString comExtensaoXml(const QString &nome)
{
    return QFileInfo(nome).suffix().isEmpty() ? nome + QStringLiteral(".xml") : nome;
}

QString leTexto(const QString &caminho)
{
    const QString texto = LeArquivoXmlEntrada(caminho);
    VerificaXmlEntrada(texto, false);
    return texto;
}

// The V2 and V3 forms are created into their global, take the same fields from the dialog and
// bind the text.
template <class Forma>
void preparaFormulario(Forma *&global, QWidget *dono, double empresa, const QString &uf, const QString &chave, const QString &especie, const QString &texto)
{
    Forma *f = CreateForm<Forma>(dono);
    global = f;
    // The four fields are filled before the text is loaded, and the text is loaded before
    // ExecutaWS, so each step finds what the earlier ones left in the form.
    f->CodigoEmpresa = empresa;
    f->UfEmpresa = uf;
    f->nChaveAcesso = chave;
    f->nEspecie = especie;
    try {
        f->CarregaTextoXML(texto);
        f->ExecutaWS(especie);
    } catch (...) {
        // A document the form cannot bind leaves no form behind, nor its name pointing at one
        // its owner frees later.
        global = nullptr;
        delete f;
        throw;
    }
}

}  // namespace

// Reads just far enough to learn the root element, refuses a bare CTe or CTeOS, then parses the
// whole text and binds it into doc. Another root, or a text with no element at all, passes this
// guard and is left to the parser and the binding.
QString VersaoXmlCTe(const QString &texto, procCTe_v200::IXMLCteProc &doc)
{
    // Only an authorised CT-e is entered: the signed document without its protocol's envelope
    // would be read as if it were one.
    QXmlStreamReader leitor(texto);
    // Skips the declaration, comments and processing instructions up to the first start tag.
    // atEnd() also turns true on a read error, so malformed text ends the loop with an empty raiz
    // instead of looping forever.
    while (!leitor.atEnd() && !leitor.isStartElement())
        leitor.readNext();
    const QString raiz = leitor.isStartElement() ? leitor.name().toString() : QString();
    if (raiz == QLatin1String("CTe") || raiz == QLatin1String("CTeOS")) {
        const QString envelope = raiz == QLatin1String("CTe") ? QStringLiteral("cteProc") : QStringLiteral("cteOSProc");
        throw Exception(QStringLiteral("O arquivo contém o ") + raiz + QStringLiteral(" sem o envelope ") + envelope
                        + QStringLiteral(" (o documento com o protocolo de autorização). Importe o XML do CT-e autorizado."));
    }
    IXMLDocument xml = TXMLDocument::Create();
    xml->SetActive(false);
    xml->SetXML(texto);
    xml->SetActive(true);
    // Assigned only after the document opened: if opening raises, the caller's doc keeps its
    // previous binding.
    doc = procCTe_v200::GetcteProc(xml);
    return doc->Get_versao();
}

// The key is looked up within one company, so the same key entered under another company is not
// found. The comparison is exact; B_ImportaClick passes the key already trimmed.
QString SqlNotaEntradaPorChave()
{
    return QStringLiteral("SELECT NOTA_ENTRADA, DATA_ENTRADA FROM NOVRA_MAT.NOTA_ENTRADA\n"
                          " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA AND CHAVE_ACESSO_NFE = :CHAVE_ACESSO");
}

// Compared by digits: a CNPJ stored with its punctuation is the same company.
QString SqlCnpjEmpresa()
{
    // CGC is taken when it is not null, CNPJ otherwise. Either way the column is returned as CGC,
    // the name verificaDestinatario reads.
    return QStringLiteral("SELECT NOVRA.SO_NUMERO(NVL(CGC, CNPJ)) CGC FROM NOVRA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");
}

// The entity keeps its document formatted or not: compared by digits.
QString SqlFornecedorPorCnpj()
{
    // Only the column side is stripped to digits, so :CGC must arrive as digits alone. When
    // several suppliers share a document, the ordering puts the lowest code first, and that is the
    // row verificaFornecedor uses.
    return QStringLiteral("SELECT F.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL, F.UF FROM NOVRA_MAT.FORNECEDOR F\n"
                          "  JOIN NOVRA_VEN.ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE\n"
                          " WHERE NOVRA.SO_NUMERO(E.CNPJ_CPF) = :CGC ORDER BY F.CODIGO_FORNECEDOR");
}

// The time of day is dropped: an entry of 5 March 2024 at 14:30 is shown as 05/03/2024.
QString MensagemNotaJaCadastrada(const QString &documento, const QDateTime &entrada)
{
    return QStringLiteral("Uma nota de entrada com esta chave de acesso já existe cadastrada no sistema\r\rDocumento: ") + documento +
           QStringLiteral("\rData de Entrada: ") + entrada.date().toString(QStringLiteral("dd/MM/yyyy"));
}

// Gives callers outside the dialog the same form set-up. It neither runs the duplicate, recipient
// and supplier checks nor shows the form: the caller does both, finding the form in its global.
void PreparaImportacaoV3(QWidget *dono, double empresa, const QString &uf, const QString &chave, const QString &especie, const QString &texto)
{
    preparaFormulario(F_Nota_Entrada_DE_PARA_Produtos_V3_Novo, dono, empresa, uf, chave, especie, texto);
}

void PreparaImportacaoV2(QWidget *dono, double empresa, const QString &uf, const QString &chave, const QString &especie, const QString &texto)
{
    preparaFormulario(F_Nota_Entrada_DE_PARA_Produtos_V2_Novo, dono, empresa, uf, chave, especie, texto);
}

// A tipo other than "NFe" is treated as a CT-e. The kind ignores case but the version must match
// exactly, and the same number can lead to different forms: "2.00" is V1 for an NF-e and V2 for a
// CT-e, while "4.00" is V3 for both.
FormaImportacaoXml FormaImportacaoPorVersao(const QString &tipo, const QString &versao)
{
    if (tipo.compare(QLatin1String("NFe"), Qt::CaseInsensitive) == 0) {
        if (versao == QLatin1String("2.00") || versao == QLatin1String("2.0"))
            return FormaImportacaoXml::V1;
        if (versao == QLatin1String("3.10"))
            return FormaImportacaoXml::V2;
        if (versao == QLatin1String("4.00"))
            return FormaImportacaoXml::V3;
        // An unknown or empty NF-e version has no form; B_ImportaClick turns this result into the
        // unsupported version message.
        return FormaImportacaoXml::Nenhuma;
    }
    if (versao == QLatin1String("1.04"))
        return FormaImportacaoXml::V1;
    if (versao == QLatin1String("3.00") || versao == QLatin1String("4.00"))
        return FormaImportacaoXml::V3;
    // A CT-e, unlike an NF-e, has a fallback: a version not listed above, "2.00" included, goes to
    // V2. Nenhuma is therefore never returned for a CT-e, and inicializaDePara does not test for
    // it.
    return FormaImportacaoXml::V2;
}

// A plain text search, not a parse: the versao attribute of any element counts, and it must be
// written with double quotes and no blanks around the equals sign.
QString VersaoXmlNFe(const QString &texto)
{
    if (texto.contains(QLatin1String("versao=\"2.00\"")))
        return QStringLiteral("2.00");
    QString versao;
    if (texto.contains(QLatin1String("versao=\"3.10\"")))
        versao = QStringLiteral("3.10");
    // Deliberately not an else: a text holding both 3.10 and 4.00 has its first result overwritten
    // here and comes out as "4.00".
    if (texto.contains(QLatin1String("versao=\"4.00\"")))
        versao = QStringLiteral("4.00");
    return versao;
}

// The document must already be bound, which retornaVersao does in CT-e mode. An Id of "CTe" plus
// 44 digits loses its first three characters and leaves the 44-digit key; an Id that is empty, or
// just "CTe", falls through to the protocol.
QString ChaveDoCTe(const procCTe_v200::IXMLCteProc &cte)
{
    QString id = cte->Get_CTe()->Get_infCte()->Get_Id();
    if (id.startsWith(QLatin1String("CTe")))
        id = id.mid(3);
    if (!id.isEmpty())
        return id;
    return cte->Get_protCTe()->Get_infProt()->Get_chCTe();
}

TF_Dados_XML_Novo::TF_Dados_XML_Novo(QWidget *owner) : TF_Single_Form5(owner)
{
    setObjectName(QStringLiteral("F_Dados_XML_Novo"));
    SetCaption(QStringLiteral("Dados XML"));
    B_Importa = ToolBar1->AddButton(QStringLiteral("B_Importa"), QStringLiteral("&Importa"), QStringLiteral("Importar arquivo"));
    B_Importa->OnClick = [this](QObject *s) { B_ImportaClick(s); };
    Importa1 = new TMenuItem(PopupMenu3, QStringLiteral("Importa"));
    connect(Importa1, &QAction::triggered, this, [this] { B_ImportaClick(Importa1); });

    auto *grade = new QGridLayout(Panel_Client);
    RGPTIPO = new TRadioGroup(Panel_Client, QStringLiteral("Tipo Documento"));
    RGPTIPO->setObjectName(QStringLiteral("RGPTIPO"));
    RGPTIPO->SetItems({QStringLiteral("NFe"), QStringLiteral("CTe")});
    RGTipoImportacao = new TRadioGroup(Panel_Client, QStringLiteral("Tipo Importação"));
    RGTipoImportacao->setObjectName(QStringLiteral("RGTipoImportacao"));
    RGTipoImportacao->SetItems({QStringLiteral("Arquivo"), QStringLiteral("Pasta")});
    grade->addWidget(RGPTIPO, 0, 0, 1, 2);
    grade->addWidget(RGTipoImportacao, 0, 2, 1, 2);

    auto linha = [&](int r, TLabel *&rotulo, const QString &texto, TEdit *&edit, const QString &nome, int maximo) {
        rotulo = new TLabel(Panel_Client, texto);
        edit = new TEdit(Panel_Client);
        edit->setObjectName(nome);
        // A maximum of 0 means that no limit is set on the edit.
        if (maximo > 0)
            edit->setMaxLength(maximo);
        grade->addWidget(rotulo, r, 0);
        grade->addWidget(edit, r, 1, 1, 2);
    };
    auto botao = [&](int r, TSpeedButton *&b, const QString &nome) {
        b = new TSpeedButton(Panel_Client, QStringLiteral("..."));
        b->setObjectName(nome);
        grade->addWidget(b, r, 3);
    };
    // A file path is longer than a key: the limit of 44 holds only while a key is typed.
    linha(1, lblComando, QStringLiteral("Chave de Acesso"), edt_ChaveAcesso, QStringLiteral("edt_ChaveAcesso"), 44);
    botao(1, b_arquivo, QStringLiteral("b_arquivo"));
    // Shares the grid cell of b_arquivo. The two never appear together, because RGPTIPOClick shows
    // one for a single file and the other for a folder.
    botao(1, btnImportacaoPasta, QStringLiteral("btnImportacaoPasta"));
    linha(2, lblCaminhoBackup, QStringLiteral("Mover para"), edtCaminhoBackup, QStringLiteral("edtCaminhoBackup"), 0);
    botao(2, btnCaminhoBackup, QStringLiteral("btnCaminhoBackup"));
    linha(3, lblChaveAcesso, QStringLiteral("Chave de Acesso"), edtChaveAcesso, QStringLiteral("edtChaveAcesso"), 44);
    grade->setColumnStretch(1, 1);
    grade->setRowStretch(4, 1);
    resize(560, 260);

    RGPTIPO->OnClick = [this](QObject *) { RGPTIPOClick(); };
    RGTipoImportacao->OnClick = [this](QObject *) { RGTipoImportacaoClick(); };
    b_arquivo->OnClick = [this](QObject *) { b_arquivoClick(); };
    btnImportacaoPasta->OnClick = [this](QObject *) { btnImportacaoPastaClick(); };
    btnCaminhoBackup->OnClick = [this](QObject *) { btnCaminhoBackupClick(); };
    edt_ChaveAcesso->OnExit = [this](QObject *) { edt_ChaveAcessoExit(); };
    edtCaminhoBackup->OnExit = [this](QObject *) { edtCaminhoBackupExit(); };
    // F3 acts as a click on the button beside the field, but only while that button is visible. In
    // NF-e mode b_arquivo is hidden, so F3 on the key does nothing; in CT-e file mode it opens the
    // file dialog.
    auto f3 = [](TEdit *e, TSpeedButton *b) {
        e->OnKeyDown = [b](QObject *, int &key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3 && b->isVisible())
                b->Click();
        };
    };
    f3(edt_ChaveAcesso, b_arquivo);
    f3(edtChaveAcesso, b_arquivo);
    f3(edtCaminhoBackup, btnCaminhoBackup);

    // The company goes into the SQL as a bind name rather than a value, so ImportaXML can reopen
    // this one query for whichever company it is given.
    Q_ParametrosEDoc = NovaQuery(this, QStringLiteral("Q_ParametrosEDoc"), SqlParametrosManagerEntrada(QString(), QStringLiteral(":CODIGO_EMPRESA"), false));
    Q_ConsultaNota = NovaQuery(this, QStringLiteral("Q_ConsultaNota"), SqlNotaEntradaPorChave());
    Q_CNPJDestinatario = NovaQuery(this, QStringLiteral("Q_CNPJDestinatario"), SqlCnpjEmpresa());
    Q_Fornecedor = NovaQuery(this, QStringLiteral("Q_Fornecedor"), SqlFornecedorPorCnpj());
    RGPTIPO->SetItemIndex(0);
    RGTipoImportacao->SetItemIndex(0);
    // Called directly so that labels, limits and visible controls match the selected options
    // whether or not SetItemIndex fires OnClick.
    RGPTIPOClick();
    edt_ChaveAcesso->clear();
    edtCaminhoBackup->clear();
    edtChaveAcesso->clear();
}

TF_Dados_XML_Novo::~TF_Dados_XML_Novo()
{
    // Another instance may have taken over the global, so it is cleared only when it points at
    // this one.
    if (F_Dados_XML_Novo == this)
        F_Dados_XML_Novo = nullptr;
}

// Entry point for a company, run at each opening of the window. Q_ParametrosEDoc is left open on
// purpose: criaFormulario reads the company's state from it again at import time.
void TF_Dados_XML_Novo::ImportaXML(QObject *, const QVariant &CodigoEmpresa)
{
    Q_ParametrosEDoc->Close();
    Q_ParametrosEDoc->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(CodigoEmpresa.toDouble());
    Q_ParametrosEDoc->Open();
    codEmpresa = CodigoEmpresa;
    const ParametrosManagerEntrada p = LeParametrosManagerEntrada(Q_ParametrosEDoc);
    // Only the first absent parameter is reported. Abort then leaves before the connection is
    // prepared and before the window is shown.
    const QStringList ausentes = ParametrosManagerAusentes(p);
    if (!ausentes.isEmpty()) {
        MessageBox(ausentes.first(), QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING);
        Abort();
    }
    delimitador = p.delimitador;
    AmbienteNFeDadosXML = p.ambiente;
    Conexao.Prepara(p);
    ServerURL = Conexao.ServerURL;
    // The window is reused between openings, so it goes back to NF-e each time. The file or folder
    // choice is kept, but ModoPasta ignores it until CT-e is selected again.
    RGPTIPO->SetItemIndex(0);
    RGPTIPOClick();
    ShowModal();
}

void TF_Dados_XML_Novo::FormShow()
{
    edt_ChaveAcesso->setFocus();
}

void TF_Dados_XML_Novo::FormKeyDown(int &key, Qt::KeyboardModifiers shift)
{
    if (key == Qt::Key_M && (shift & Qt::ControlModifier) && (shift & Qt::ShiftModifier)) {
        // Without the permission the shortcut ends here: nothing is toggled and the base form is
        // not given the key.
        if (!sys::setting(kPermiteModoDesenvolvedor, false).toBool())
            return;
        // The mode lasts until the shortcut is pressed again, since ImportaXML does not reset it.
        // It changes what B_ImportaClick makes of an NF-e entry: a file name instead of an access
        // key.
        vAtivaModoDesenvolvedor = !vAtivaModoDesenvolvedor;
        SetCaption(vAtivaModoDesenvolvedor ? QStringLiteral("Dados XML - Modo Desenvolvedor Ativado") : QStringLiteral("Dados XML"));
        ajustaTamanhoChave();
        key = 0;
        return;
    }
    TF_Single_Form5::FormKeyDown(key, shift);
}

// A key takes 44 characters; a file or folder name more.
void TF_Dados_XML_Novo::ajustaTamanhoChave()
{
    // The || binds tighter than the conditional, so either CT-e mode or developer mode lifts the
    // limit.
    edt_ChaveAcesso->setMaxLength(ModoCTe() || vAtivaModoDesenvolvedor ? 32767 : 44);
}

// The one place where labels, limits and visibility follow the two radio groups; the constructor,
// ImportaXML and RGTipoImportacaoClick all call it to bring the window into a consistent state.
void TF_Dados_XML_Novo::RGPTIPOClick()
{
    const bool cte = ModoCTe();
    lblComando->setText(cte ? QStringLiteral("Arquivo XML") : QStringLiteral("Chave de Acesso"));
    RGTipoImportacao->setEnabled(cte);
    // Must come before the saved folder is put into the edit below, so that a path longer than 44
    // characters is not held to the limit of a key.
    ajustaTamanhoChave();
    b_arquivo->setVisible(cte && !ModoPasta());
    const bool pasta = ModoPasta();
    btnImportacaoPasta->setVisible(pasta);
    for (QWidget *w : std::initializer_list<QWidget *>{lblCaminhoBackup, edtCaminhoBackup, btnCaminhoBackup, lblChaveAcesso, edtChaveAcesso})
        w->setVisible(pasta);
    if (pasta) {
        edt_ChaveAcesso->SetText(carregarRegistro(QStringLiteral("caminho")));
        edtCaminhoBackup->SetText(carregarRegistro(QStringLiteral("caminhoBackup")));
    } else {
        edt_ChaveAcesso->clear();
    }
    edtChaveAcesso->clear();
}

void TF_Dados_XML_Novo::RGTipoImportacaoClick()
{
    // Runs first because it writes "Arquivo XML" into the same label; the folder caption has to be
    // set after it to remain.
    RGPTIPOClick();
    if (ModoPasta())
        lblComando->setText(QStringLiteral("Caminho"));
}

void TF_Dados_XML_Novo::b_arquivoClick()
{
    const QString nome = OpenFileDialog(QStringLiteral("Abrir"), QStringLiteral("xml|*.xml"));
    if (nome.isEmpty() || ModoPasta())
        return;
    edt_ChaveAcesso->SetText(comExtensaoXml(nome));
}

void TF_Dados_XML_Novo::btnImportacaoPastaClick() { escolhePasta(edt_ChaveAcesso, QStringLiteral("caminho")); }

void TF_Dados_XML_Novo::btnCaminhoBackupClick() { escolhePasta(edtCaminhoBackup, QStringLiteral("caminhoBackup")); }

// The system's folder picker; the choice goes into the edit and is kept as the preference.
void TF_Dados_XML_Novo::escolhePasta(TEdit *edit, const QString &preferencia)
{
    // An empty result means that nothing was chosen: both the edit and the saved preference stay
    // as they were.
    const QString pasta = SelectFolderDialog(QStringLiteral("Selecione uma pasta"));
    if (pasta.isEmpty())
        return;
    edit->SetText(pasta);
    salvarRegistro(pasta, preferencia);
}

// An NF-e key is never stored as a preference, nor is a blank field. For a single file the
// extension is completed first, so the saved path has it too; whether the path exists is checked
// only on import.
void TF_Dados_XML_Novo::edt_ChaveAcessoExit()
{
    if (!ModoCTe() || edt_ChaveAcesso->Text().trimmed().isEmpty())
        return;
    if (!ModoPasta())
        edt_ChaveAcesso->SetText(comExtensaoXml(edt_ChaveAcesso->Text()));
    salvarRegistro(edt_ChaveAcesso->Text(), QStringLiteral("caminho"));
}

void TF_Dados_XML_Novo::edtCaminhoBackupExit()
{
    if (ModoCTe() && !edtCaminhoBackup->Text().trimmed().isEmpty())
        salvarRegistro(edtCaminhoBackup->Text(), QStringLiteral("caminhoBackup"));
}

// Never returns: Abort raises after the box and the focus change. That lets B_ImportaClick write
// its checks one after another, each assuming that the earlier ones passed.
void TF_Dados_XML_Novo::paraNoCampo(QWidget *campo, const QString &mensagem, int icone)
{
    MessageBox(mensagem, icone == MB_ICONERROR ? QStringLiteral("Erro") : QStringLiteral("Atenção"), MB_OK | icone);
    campo->setFocus();
    Abort();
}

void TF_Dados_XML_Novo::B_ImportaClick(QObject *)
{
    const QString entrada = edt_ChaveAcesso->Text().trimmed();
    const bool cte = ModoCTe(), pasta = ModoPasta();
    if (entrada.isEmpty()) {
        paraNoCampo(edt_ChaveAcesso,
                    !cte    ? QStringLiteral("É necessário informar uma chave de acesso! Por favor Verifique!")
                    : pasta ? QStringLiteral("É necessário informar o caminho! Por favor Verifique!")
                            : QStringLiteral("É necessário informar um arquivo XML CTe válido! Por favor Verifique!"),
                    MB_ICONWARNING);
    }
    const QString chaveInvalida = QStringLiteral("Informe uma chave válida! Por favor Verifique!");
    if (pasta) {
        if (edtCaminhoBackup->Text().trimmed().isEmpty())
            paraNoCampo(edtCaminhoBackup, QStringLiteral("É necessário informar o caminho de backup dos arquivos! Por favor Verifique!"), MB_ICONWARNING);
        if (edtChaveAcesso->Text().trimmed().isEmpty())
            paraNoCampo(edtChaveAcesso, QStringLiteral("É necessário informar a chave a ser localizada! Por favor Verifique!"), MB_ICONWARNING);
        if (edtChaveAcesso->Text().trimmed().size() != 44)
            paraNoCampo(edtChaveAcesso, chaveInvalida, MB_ICONWARNING);
    } else if (cte) {
        // The completed name is written back to the edit because the existence test and the later
        // reading both take it from there, not from entrada.
        edt_ChaveAcesso->SetText(comExtensaoXml(entrada));
        if (!QFileInfo::exists(edt_ChaveAcesso->Text()))
            paraNoCampo(edt_ChaveAcesso, QStringLiteral("Arquivo Inexistente !"), MB_ICONERROR);
    }

    QStringList lista;
    QString texto;
    if (!cte) {
        try {
            TAmpulheta ampulheta;
            // In developer mode the entry is a local file name, otherwise the key sent to the
            // document manager. Both results pass through the same checks below.
            texto = vAtivaModoDesenvolvedor ? leTexto(comExtensaoXml(entrada)) : Conexao.XmlPorChave(entrada);
            // The service's answer is checked without its separators; the document itself is
            // signed and goes on whole, "|" included.
            VerificaRetornoManager(QString(texto).remove(QLatin1Char('|')), delimitador);
            VerificaXmlEntrada(texto, true);
            lista = QStringList{texto};
            const QString versao = retornaVersao(lista, texto);
            const FormaImportacaoXml forma = FormaImportacaoPorVersao(QStringLiteral("NFe"), versao);
            // Has to be caught before criaFormulario, whose last branch would otherwise build a V2
            // form for Nenhuma.
            if (forma == FormaImportacaoXml::Nenhuma) {
                MessageBox(TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::MensagemVersaoNaoSuportada(), QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING);
                Abort();
            }
            criaFormulario(forma, texto, QStringLiteral("NFE"), entrada);
        } catch (const EAbort &) {
            throw;  // its own box was shown
        } catch (...) {
            // Ends by raising, so the checks and mostraFormulario further down are reached only
            // after a form was built.
            mostraErroXml(QStringLiteral("Erro ao importar XML"));
        }
    } else {
        try {
            if (pasta) {
                // The call also fills sXML with the chosen file's text, so the next line depends
                // on it having run.
                texto = leArquivoPasta();
                lista = sXML;
            } else {
                texto = leTexto(edt_ChaveAcesso->Text());
                lista = QStringList{texto};
            }
            inicializaDePara(lista, QStringLiteral("CTE"));
        } catch (const EAbort &) {
            throw;
        } catch (...) {
            mostraErroXml(QStringLiteral("Erro ao Recuperar XML do Cte! "));
        }
    }

    // The recipient and supplier checks read the CNPJs from the bound form, so they cannot run
    // earlier. They stand outside the try blocks above, so a database failure here is not
    // presented as an XML import error.
    if (!cte) {
        verificaDuplicidade(entrada);
        verificaDestinatario();
        verificaFornecedor();
    }
    mostraFormulario();
    edt_ChaveAcesso->setFocus();
}

// Finds the file by looking for the key in its name; the content is not compared with the key.
// Each match replaces the text, sXML and R of the one before: of two files named with the key plus
// "_a" and "_b", the second is imported.
QString TF_Dados_XML_Novo::leArquivoPasta()
{
    const QString chave = edtChaveAcesso->Text().trimmed();
    const QString pasta = edt_ChaveAcesso->Text().trimmed();
    const QString backup = edtCaminhoBackup->Text().trimmed();
    bool achou = false;
    QString texto;
    // Listed by name, the same on every file system: the last matching file wins.
    const QFileInfoList arquivos = QDir(pasta).entryInfoList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &arquivo : arquivos) {
        if (!arquivo.fileName().contains(chave) || !arquivo.exists())
            continue;
        texto = LeArquivoXmlEntrada(arquivo.absoluteFilePath());
        sXML = QStringList{texto};
        // mkpath also succeeds when the folder already exists, so this raises only when the backup
        // folder cannot be made. Nothing is moved here; the folders and the file are merely
        // recorded in the members below.
        if (!QDir().mkpath(backup))
            throw Exception(QStringLiteral("Não foi possível criar a pasta %1").arg(backup));
        CaminhoChaveAcesso = pasta;
        CaminhoChaveAcessoBackup = backup;
        R = arquivo;
        achou = true;
    }
    if (!achou) {
        MessageBox(QStringLiteral("Arquivo xml não encontrado!"), QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING);
        Abort();
    }
    // Only the file that wins is read as the document.
    VerificaXmlEntrada(texto, false);
    return texto;
}

// The two kinds use different arguments: a CT-e is read from the list and, as a side effect, bound
// into DocXMLCTe, while an NF-e is read from retorno and ignores the list.
QString TF_Dados_XML_Novo::retornaVersao(const QStringList &sfile, const QString &retorno)
{
    if (ModoCTe())
        return VersaoXmlCTe(sfile.join(QLatin1Char('\n')), DocXMLCTe);
    return VersaoXmlNFe(retorno);
}

void TF_Dados_XML_Novo::inicializaDePara(const QStringList &sXML, const QString &sEspecie)
{
    // Must precede ChaveDoCTe: this call binds DocXMLCTe, and without it the key would be read
    // from the previous document or from none. The parameter sXML hides the member of the same
    // name here.
    const QString versao = retornaVersao(sXML, QString());
    m_chaveCTe = ChaveDoCTe(DocXMLCTe);
    criaFormulario(FormaImportacaoPorVersao(QStringLiteral("CTe"), versao), sXML.join(QLatin1Char('\n')), sEspecie, m_chaveCTe);
}

void TF_Dados_XML_Novo::criaFormulario(FormaImportacaoXml forma, const QString &texto, const QString &especie, const QString &chave)
{
    // The text goes through UTF-8 and back: it arrives unchanged.
    const QString recebido = QString::fromUtf8(texto.toUtf8());
    const double empresa = codEmpresa.toDouble();
    const QString uf = LeParametrosManagerEntrada(Q_ParametrosEDoc).uf;
    // Recorded for the checks and mostraFormulario, which use it to pick the global that holds the
    // form.
    m_forma = forma;
    if (forma == FormaImportacaoXml::V3) {
        preparaFormulario(F_Nota_Entrada_DE_PARA_Produtos_V3_Novo, this, empresa, uf, chave, especie, recebido);
    } else if (forma == FormaImportacaoXml::V1) {
        // The earlier form is the V2 form with its differences: the checks below reach it as one.
        preparaFormulario(F_Nota_Entrada_DE_PARA_Produtos, this, empresa, uf, chave, especie, recebido);
        F_Nota_Entrada_DE_PARA_Produtos->ChaveNFe = chave.trimmed();
        F_Nota_Entrada_DE_PARA_Produtos_V2_Novo = F_Nota_Entrada_DE_PARA_Produtos;
    } else {
        preparaFormulario(F_Nota_Entrada_DE_PARA_Produtos_V2_Novo, this, empresa, uf, chave, especie, recebido);
    }
}

void TF_Dados_XML_Novo::verificaDuplicidade(const QString &chave)
{
    // Closed first so that reopening runs the query with the new key instead of keeping the rows
    // of an earlier import.
    Q_ConsultaNota->Close();
    Q_ConsultaNota->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(codEmpresa.toDouble());
    Q_ConsultaNota->ParamByName(QStringLiteral("CHAVE_ACESSO"))->SetAsString(chave);
    Q_ConsultaNota->Open();
    if (Q_ConsultaNota->IsEmpty())
        return;
    MessageBox(MensagemNotaJaCadastrada(Q_ConsultaNota->FieldByName(QStringLiteral("NOTA_ENTRADA"))->AsString(),
                                        Q_ConsultaNota->FieldByName(QStringLiteral("DATA_ENTRADA"))->AsDateTime()),
               QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
    Abort();
}

void TF_Dados_XML_Novo::verificaDestinatario()
{
    // The recipient is compared only in the production environment; with another value the
    // document goes on to the supplier check.
    if (AmbienteNFeDadosXML != QLatin1String("1"))
        return;
    Q_CNPJDestinatario->Close();
    Q_CNPJDestinatario->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(codEmpresa.toDouble());
    Q_CNPJDestinatario->Open();
    const QString empresa = Q_CNPJDestinatario->FieldByName(QStringLiteral("CGC"))->AsString();
    const QString destinatario = m_forma == FormaImportacaoXml::V3 ? F_Nota_Entrada_DE_PARA_Produtos_V3_Novo->CNPJDestinatario
                                                                    : F_Nota_Entrada_DE_PARA_Produtos_V2_Novo->CNPJDestinatario;
    // The company's side was already reduced to digits by the query, so only the document's side
    // is converted: "12.345.678/0001-95" is compared as "12345678000195".
    if (SomenteNumeros(destinatario) == empresa)
        return;
    MessageBox(QStringLiteral("CNPJ do Destinatário da Nota não confere com a Empresa selecionada."), QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
    if (m_forma == FormaImportacaoXml::V3) {
        delete F_Nota_Entrada_DE_PARA_Produtos_V3_Novo;
        F_Nota_Entrada_DE_PARA_Produtos_V3_Novo = nullptr;
    } else {
        delete F_Nota_Entrada_DE_PARA_Produtos_V2_Novo;
        F_Nota_Entrada_DE_PARA_Produtos_V2_Novo = nullptr;
    }
    m_forma = FormaImportacaoXml::Nenhuma;
    Abort();
}

void TF_Dados_XML_Novo::verificaFornecedor()
{
    const QString emitente = m_forma == FormaImportacaoXml::V3 ? F_Nota_Entrada_DE_PARA_Produtos_V3_Novo->CNPJEmitente
                                                                : F_Nota_Entrada_DE_PARA_Produtos_V2_Novo->CNPJEmitente;
    Q_Fornecedor->Close();
    Q_Fornecedor->ParamByName(QStringLiteral("CGC"))->SetAsString(SomenteNumeros(emitente));
    Q_Fornecedor->Open();
    if (Q_Fornecedor->IsEmpty()) {
        MessageBox(QStringLiteral("Fornecedor não cadastrado"), QStringLiteral("Importação XML"), MB_OK | MB_ICONINFORMATION);
        Abort();
    }
    // Written into the form, and not just checked, so this has to happen before the form is shown.
    const double codigo = Q_Fornecedor->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->AsFloat();
    if (m_forma == FormaImportacaoXml::V3)
        F_Nota_Entrada_DE_PARA_Produtos_V3_Novo->codigo_fornecedor = codigo;
    else
        F_Nota_Entrada_DE_PARA_Produtos_V2_Novo->codigo_fornecedor = codigo;
}

void TF_Dados_XML_Novo::mostraFormulario()
{
    // A V1 form is reached through the V2 pointer, which criaFormulario set to the same object.
    TForm *f = m_forma == FormaImportacaoXml::V3 ? static_cast<TForm *>(F_Nota_Entrada_DE_PARA_Produtos_V3_Novo)
                                                  : static_cast<TForm *>(F_Nota_Entrada_DE_PARA_Produtos_V2_Novo);
    if (!f)
        return;
    f->ShowModal();
    // ShowModal returns only when the clerk closes the form, so it is released after its work is
    // finished.
    f->Release();
    if (m_forma == FormaImportacaoXml::V3)
        F_Nota_Entrada_DE_PARA_Produtos_V3_Novo = nullptr;
    else
        F_Nota_Entrada_DE_PARA_Produtos_V2_Novo = nullptr;
    m_forma = FormaImportacaoXml::Nenhuma;
}

void TF_Nota_Entrada_Novo::criaDadosXml()
{
    F_Dados_XML_Novo = CreateForm<TF_Dados_XML_Novo>(this);
}

void TF_Nota_Entrada_Novo::ImportaXmlFornecedor()
{
    // One dialog is created on first use and kept for later imports, so choices such as developer
    // mode carry over between openings.
    if (!F_Dados_XML_Novo)
        criaDadosXml();
    // "<Todas>" stands for the connection's current company.
    const double empresa = EmpresaSelecionada();
    F_Dados_XML_Novo->ImportaXML(this, empresa != 0 ? QVariant(empresa) : EmpresaAtual());
}
