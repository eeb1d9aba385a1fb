/*
 * Runs a modal-style form that derives a complementary or substitute title from the title selected
 * in the receivables list, then undoes, shows or prints it. FormShow copies the defaults from the
 * detail form's MainTable and proposes a number, the exit and search handlers keep each code in
 * step with its description, and B_GravarClick hands the result to a database procedure. The list
 * form supplies the source key on every call, so its current row has to stay on the source title
 * while this form is open. The generated title is never built here: AbreGerados reads it back, and
 * the save, undo, detail and print steps work from that result. A separate helper opens the dialog
 * that issues a first boleto, and a small read-only form displays the generated title.
 */
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe_Boleto_Complementar.h"

#include "Classes/GBBoleto/ConsultaTituloBoleto.h"
#include "Classes/GBBoleto/U_EdocImpressaoBoleto.h"
#include "Classes/GBBoleto/U_PlugBoleto.h"
#include "Classes/GBBoleto/U_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "db/Database.h"
#include "db/DatabaseError.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "framework/U_PesquisaGlobal.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Fiscal.h"
#include "vcl/Dialogs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QScopeGuard>

// Set at the end of the constructor and cleared by the destructor, so it is null whenever no
// instance has registered itself. With two instances alive it refers to the one built last.
TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar *F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar = nullptr;

namespace {

const QString kAtencao = QStringLiteral(".:: Atenção ::.");
const QString kInformacao = QStringLiteral(".:: Informação ::.");

void aviso(const QString &texto) { MessageBox(texto, kAtencao, MB_OK | MB_ICONWARNING); }

QString valorTexto(double v) { return FormatFloat(QStringLiteral("###,###,##0.00"), v); }

// Reads a code typed by the user as a number. Empty text and text that does not parse both give 0,
// and callers treat 0 as "no code". Surrounding spaces are dropped and the decimal mark is a
// point, whatever the system locale: " 12 " gives 12, "1,5" gives 0.
double numeroDe(const QString &texto)
{
    bool ok = false;
    const double v = texto.trimmed().toDouble(&ok);
    return ok ? v : 0;
}

// The dataset is dereferenced directly, so callers have to pass one that exists. Field names go
// through Latin-1, which is enough for the plain ASCII column names used here.
TField *campoDe(TDataSet *d, const char *nome) { return d->FieldByName(QString::fromLatin1(nome)); }

// Lists the titles generated from :ORIGEM. The inner select finds the conversions in which that
// title was the origin, and the select around it collects their destination titles. Optional codes
// use left joins so a title without, say, a representative still appears; Oracle then concatenates
// nulls as empty text and the description shows as " - ". Rows come in ascending key order, so
// code that reads the current row right after opening gets the lowest key. The column aliases are
// referenced by name in AfterOpen and in the detail form, so renaming one here means changing it
// there.
const char *const kGerados =
    "SELECT /*PRG #6085*/ T.*, CC.NUMERO_CONTA,\n"
    "       T.CODIGO_EMPRESA_LOCAL || ' - ' || EL.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA_ORIGEM, T.CODIGO_EMPRESA || ' - ' || E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA,\n"
    "       ET.CODIGO_ESPECIE || ' - ' || ET.DESCRICAO DESCRICAO_ESPECIE_TITULO, T.CODIGO_CLIENTE || ' - ' || C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE,\n"
    "       T.CODIGO_CLIENTE_EMITENTE || ' - ' || EM.RAZAO_SOCIAL EMITENTE, T.CODIGO_REPRESENTANTE || ' - ' || R.RAZAO_SOCIAL RAZAO_SOCIAL_REPRESENTANTE,\n"
    "       T.CODIGO_EMPENHO || ' - ' || EP.DESCRICAO DESCRICAO_EMPENHO, T.CODIGO_OBJETO_CUSTO || ' - ' || OC.DESCRICAO DESCRICAO_OBJETO_CUSTO,\n"
    "       T.ID_ESPECIE_COBRANCA || ' - ' || EC.DESCRICAO DESCRICAO_ESPECIE_COBRANCA, T.CODIGO_BANCO || ' - ' || B.NOME NOME_BANCO,\n"
    "       CC.NUMERO_CONTA || ' - ' || CC.NOME NOME_CONTA_CORRENTE, T.BANCO_CORRESPONDENTE || ' - ' || BC.NOME NOME_BANCO_CORRESPONDENTE,\n"
    "       CR.NUMERO_CONTA || ' - ' || CR.NOME NOME_CONTA_CORRES, T.CODIGO_INDICE || ' - ' || I.DESCRICAO DESCRICAO_INDICE,\n"
    "       NOVRA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_RECEBER, TRUNC(SYSDATE)) VALOR_ATUALIZADO,\n"
    "       SUBSTR(T.OBSERVACAO, 1, 250) DESC_OBSERVACAO\n"
    "  FROM NOVRA_FIN.TITULO_RECEBER T\n"
    "  JOIN NOVRA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA\n"
    "  JOIN NOVRA_FIS.EMPRESA EL ON EL.CODIGO_EMPRESA = T.CODIGO_EMPRESA_LOCAL\n"
    "  JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE\n"
    "  JOIN NOVRA_FIN.ESPECIE_TITULO ET ON ET.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\n"
    "  JOIN NOVRA_GER.EMPENHO EP ON EP.CODIGO_EMPENHO = T.CODIGO_EMPENHO\n"
    "  LEFT JOIN NOVRA_FIN.CLIENTE EM ON EM.CODIGO_CLIENTE = T.CODIGO_CLIENTE_EMITENTE\n"
    "  LEFT JOIN NOVRA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = T.CODIGO_REPRESENTANTE\n"
    "  LEFT JOIN NOVRA_GER.OBJETO_CUSTO OC ON OC.CODIGO_OBJETO_CUSTO = T.CODIGO_OBJETO_CUSTO\n"
    "  LEFT JOIN NOVRA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA\n"
    "  LEFT JOIN NOVRA_FIN.BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO\n"
    "  LEFT JOIN NOVRA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = T.SEQUENCIAL_CONTA_CORRENTE\n"
    "  LEFT JOIN NOVRA_FIN.BANCO BC ON BC.CODIGO_BANCO = T.BANCO_CORRESPONDENTE\n"
    "  LEFT JOIN NOVRA_FIN.CONTA_CORRENTE CR ON CR.SEQUENCIAL_CONTA_CORRENTE = T.SEQ_CONTA_CORRESPONDENTE\n"
    "  LEFT JOIN NOVRA_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE\n"
    " WHERE T.SEQUENCIAL_TITULO_RECEBER IN (SELECT D.SEQUENCIAL_TITULO_DESTINO FROM NOVRA_FIN.ITEM_CONVERSAO_RECEBER D\n"
    "                                        WHERE D.SEQUENCIAL_CONVERSAO IN (SELECT O.SEQUENCIAL_CONVERSAO FROM NOVRA_FIN.ITEM_CONVERSAO_RECEBER O\n"
    "                                                                          WHERE O.SEQUENCIAL_TITULO_ORIGEM = :ORIGEM))\n"
    " ORDER BY T.SEQUENCIAL_TITULO_RECEBER";

}  // namespace

// Builds the next number by raising the part between the first and second separator, treating "/"
// and "-" alike. "123-1" gives "123-2", and "123/1/4" gives "123-2/4" because the text after the
// second separator is put back behind a slash. The output can be fed back in, which FormShow
// relies on when it steps past numbers already taken.
QString ProximoNumeroTituloComplementar(const QString &numero)
{
    const QString n = QString(numero).replace(QLatin1Char('/'), QLatin1Char('-'));
    // Without a separator both positions are -1, the prefix and suffix stay empty, and
    // mid(primeiro + 1) becomes mid(0), so the whole text is the part to raise: "500" gives "501".
    const int primeiro = n.indexOf(QLatin1Char('-'));
    const int segundo = primeiro < 0 ? -1 : n.indexOf(QLatin1Char('-'), primeiro + 1);
    const QString prefixo = primeiro < 0 ? QString() : n.left(primeiro);
    const QString sufixo = segundo < 0 ? QString() : n.mid(segundo + 1);
    const QString meio = segundo < 0 ? n.mid(primeiro + 1) : n.mid(primeiro + 1, segundo - primeiro - 1);
    QString digitos;
    // Letters and other signs inside the middle part are dropped before it is read as a number, so
    // "123-A7" counts as 7 and yields "123-8".
    for (QChar c : meio)
        if (c.isDigit())
            digitos += c;
    // A middle part without digits counts as 1, so "123-A" yields "123-2" and an empty number
    // yields "2". If the digits exceed a 64-bit integer, toLongLong returns 0 and the raised part
    // becomes 1.
    const qlonglong parcela = digitos.isEmpty() ? 1 : digitos.toLongLong();
    // A blank prefix is left out together with its hyphen, otherwise the result would start with a
    // separator: "-5" gives "6".
    QString candidato = prefixo.trimmed().isEmpty() ? QString::number(parcela + 1) : prefixo + QLatin1Char('-') + QString::number(parcela + 1);
    if (!sufixo.isEmpty())
        candidato += QLatin1Char('/') + sufixo;
    return candidato;
}

TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar(QWidget *owner) : TF_Consult_Form5(owner)
{
    setObjectName(QStringLiteral("F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar"));
    SetCaption(QStringLiteral("Título a Receber Detalhe - Boleto Complementar"));
    B_Localiza->hide();
    B_Gravar = ToolBar1->AddButton(QStringLiteral("B_Gravar"), QStringLiteral("&Gravar"), QStringLiteral("Gravar boleto complementar"));
    // AddButton is called after the base toolbar buttons exist, so the explicit order is what puts
    // the save button first.
    ToolBar1->Reorder({B_Gravar, b_detalhe, b_imprime, B_Sair});
    B_Gravar->OnClick = [this](QObject *) { B_GravarClick(); };
    b_detalhe->OnClick = [this](QObject *) { b_detalheClick(); };
    b_imprime->OnClick = [this](QObject *) { b_imprimeClick(); };

    auto *g = new QGridLayout(Panel_Client);
    // Row cursor shared by the lambdas below through reference capture. Writing the label leaves
    // it alone, and the last widget placed on a row advances it, so a new row has to follow the
    // same pattern or its widgets will overlap the next one.
    int linha = 0;
    auto rotulo = [&](const char *texto) { g->addWidget(new TLabel(Panel_Client, QString::fromUtf8(texto)), linha, 0); };
    auto nomeia = [](QWidget *w, const char *nome) {
        w->setObjectName(QString::fromLatin1(nome));
        return w;
    };
    rotulo("Cliente");
    txtCliente = new TLabel(Panel_Client);
    nomeia(txtCliente, "txtCliente");
    g->addWidget(txtCliente, linha++, 1, 1, 3);
    rotulo("Título");
    edtTitulo = new TEdit(Panel_Client);
    nomeia(edtTitulo, "edtTitulo");
    g->addWidget(edtTitulo, linha++, 1);
    // Creates one row made of label, code field, search button and description, and stores the
    // widgets in the members passed by reference. The members are therefore valid only after the
    // matching call below, and the event handlers that use them are attached later.
    auto codigo = [&](const char *texto, TEdit *&edit, const char *nomeEdit, TSpeedButton *&botao, const char *nomeBotao, TLabel *&descricao,
                      const char *nomeDescricao) {
        rotulo(texto);
        edit = new TEdit(Panel_Client);
        nomeia(edit, nomeEdit);
        edit->setMaximumWidth(120);
        g->addWidget(edit, linha, 1);
        botao = new TSpeedButton(Panel_Client, QStringLiteral("..."));
        nomeia(botao, nomeBotao);
        g->addWidget(botao, linha, 2);
        descricao = new TLabel(Panel_Client);
        nomeia(descricao, nomeDescricao);
        g->addWidget(descricao, linha++, 3);
        // The key handler outlives this lambda, so it captures a copy of the button pointer rather
        // than the reference parameter.
        TSpeedButton *b = botao;
        edit->OnKeyDown = [b](QObject *, int &key, Qt::KeyboardModifiers) {
            // F3 acts as a click on the row's search button. The isEnabled test matters for the
            // bank row: when edtEspecieCobrancaExit locks the bank, the shortcut must not offer
            // another way to change it. Setting key to 0 follows the VCL convention for a key that
            // has been handled.
            if (key == VK_F3 && b->isEnabled()) {
                key = 0;
                b->Click();
            }
        };
    };
    codigo("Conta Contábil", edtContaContabil, "edtContaContabil", btnContaContabil, "btnContaContabil", txtDescricaoContaContabil,
           "txtDescricaoContaContabil");
    codigo("Espécie Cobrança", edtEspecieCobranca, "edtEspecieCobranca", btnEspecieCobranca, "btnEspecieCobranca", txtDescricaoEspecieCobranca,
           "txtDescricaoEspecieCobranca");
    codigo("Banco", edtBanco, "edtBanco", btnBanco, "btnBanco", txtDescricaoBanco, "txtDescricaoBanco");
    codigo("Conta Corrente", edtContaCorrente, "edtContaCorrente", btnContaCorrente, "btnContaCorrente", txtDescricaoContaCorrente,
           "txtDescricaoContaCorrente");
    rotulo("Data Vencimento");
    edtDataVencimento = new TcxDateEdit(Panel_Client);
    nomeia(edtDataVencimento, "edtDataVencimento");
    edtDataVencimento->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    g->addWidget(edtDataVencimento, linha++, 1);
    cxRadioGroupValor = new TRadioGroup(Panel_Client, QStringLiteral("Valor"));
    nomeia(cxRadioGroupValor, "cxRadioGroupValor");
    cxRadioGroupValor->SetItems({QStringLiteral("Aberto"), QStringLiteral("Atualizado")});
    // Index 1 is the updated value and index 0 the open value; cxRadioGroupValorClick and
    // B_GravarClick both test for 1, so the item order is part of their contract. The click
    // handler is attached after this call, so building the form does not run it, and FormShow
    // calls it explicitly once the title data is needed.
    cxRadioGroupValor->SetItemIndex(1);
    cxRadioGroupValor->OnClick = [this](QObject *) { cxRadioGroupValorClick(); };
    g->addWidget(cxRadioGroupValor, linha, 0, 1, 2);
    txtValor = new TLabel(Panel_Client);
    nomeia(txtValor, "txtValor");
    g->addWidget(txtValor, linha++, 2, 1, 2);
    g->setColumnStretch(3, 1);

    edtContaContabil->OnExit = [this](QObject *) { edtContaContabilExit(); };
    edtEspecieCobranca->OnExit = [this](QObject *) { edtEspecieCobrancaExit(); };
    edtBanco->OnEnter = [this](QObject *) { edtBancoEnter(); };
    // Entering the account field also records the bank code. edtBancoExit can then tell whether
    // the bank has changed since the user last stood in either field.
    edtContaCorrente->OnEnter = [this](QObject *) { edtBancoEnter(); };
    edtBanco->OnExit = [this](QObject *) { edtBancoExit(); };
    edtContaCorrente->OnExit = [this](QObject *) { edtContaCorrenteExit(); };
    btnContaContabil->OnClick = [this](QObject *) { btnContaContabilClick(); };
    btnEspecieCobranca->OnClick = [this](QObject *) { btnEspecieCobrancaClick(); };
    btnBanco->OnClick = [this](QObject *) { btnBancoClick(); };
    btnContaCorrente->OnClick = [this](QObject *) { btnContaCorrenteClick(); };

    Q_TituloReceberGerado = NovaQuery(this, QStringLiteral("Q_TituloReceberGerado"), QString::fromLatin1(kGerados));
    // Display formats are set on the field objects after opening, and this runs again on every
    // AbreGerados. The amounts get two decimals while the daily interest gets four, since small
    // daily amounts would otherwise show as zero: 0.0042 would read 0.00.
    Q_TituloReceberGerado->AfterOpen = [](TDataSet *d) {
        for (const char *c : {"VALOR", "ABATIMENTO", "DESCONTO", "MULTA", "VALOR_ATUALIZADO"})
            campoDe(d, c)->DisplayFormat = QStringLiteral(",0.00");
        campoDe(d, "MORA_DIARIA")->DisplayFormat = QStringLiteral(",0.0000");
    };
    DS_TituloReceberGerado = new TDataSource(this);
    DS_TituloReceberGerado->SetDataSet(Q_TituloReceberGerado);
    // Tests whether a number is already used by a title of the same company, client and species.
    // An empty result means FormShow may propose that number, so the same number under another
    // client does not count as taken.
    Q_LocalizaTitulo = NovaQuery(this, QStringLiteral("Q_LocalizaTitulo"), QStringLiteral(
        "SELECT /*PRG #6085*/ NUMERO_TITULO FROM NOVRA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO LIKE :NUMERO AND CODIGO_EMPRESA = :EMPRESA\n"
        "   AND CODIGO_CLIENTE = :CLIENTE AND SEQUENCIAL_ESPECIE_TITULO = :ESPECIE"));
    // A row here means a boleto exists for the title. That blocks the undo in B_GravarClick and
    // makes b_imprimeClick reprint instead of opening the dialog for a new one.
    Q_VerificaBoleto = NovaQuery(this, QStringLiteral("Q_VerificaBoleto"), QStringLiteral(
        "SELECT /*PRG #6085*/ ID_TITULO_RECEBER_BOLETO FROM NOVRA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"));
    resize(720, 420);
    F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar = this;
}

TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::~TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar()
{
    // The test keeps the destruction of an older instance from clearing the pointer to a newer
    // one.
    if (F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar == this)
        F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar = nullptr;
}

namespace {

// Gives null when the list form does not exist. Origem and the other callers use the result
// without a test, so this form must be opened while the list form is alive.
TDataSet *origemTitulo() { return F_Titulo_Receber_Novo ? F_Titulo_Receber_Novo->Q_Titulo_Receber : nullptr; }

}  // namespace

// Read from the list's current row on each call and not cached, so moving the list to another
// title would change which title is saved, undone or looked up.
double TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::Origem() const { return campoDe(origemTitulo(), "CHAVE")->AsFloat(); }

// Accounts of the list title's company (or local company) and its linked companies, when the
// configuration limits them so.
QString TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::condicaoEmpresa(const char *coluna) const
{
    // Returns no restriction when the detail form is absent or the setting differs from 1, so
    // callers can append the result unconditionally.
    if (!F_Titulo_Receber_Novo_Detalhe || F_Titulo_Receber_Novo_Detalhe->nUtilizaEmpresaLocal != 1)
        return QString();
    // Fixed notation without decimals is needed because the value is placed in SQL text. The
    // default conversion would turn 1234567 into 1.23457e+06.
    const QString e = QString::number(campoDe(origemTitulo(), coluna)->AsFloat(), 'f', 0);
    // The fragment starts with AND and refers to alias C, so it fits only after an existing WHERE
    // condition in a query where C is a table with CODIGO_EMPRESA. The single arg call fills both
    // %1 markers with the same company code.
    return QStringLiteral(" AND (C.CODIGO_EMPRESA = %1 OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM NOVRA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = %1))")
        .arg(e);
}

// Reloads the generated titles for the current source title. The query is closed first so that the
// new parameter value takes effect and changes made by the database procedures become visible. An
// empty result is how the callers recognise that no generated title exists.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::AbreGerados()
{
    Q_TituloReceberGerado->Close();
    Q_TituloReceberGerado->ParamByName(QStringLiteral("ORIGEM"))->SetAsFloat(Origem());
    Q_TituloReceberGerado->Open();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::FormShow()
{
    // The detail form and its MainTable must be available from here on, because the defaults below
    // come from that table and not from the list.
    TF_Consult_Form5::FormShow();
    TDataSet *t = F_Titulo_Receber_Novo_Detalhe->MainTable;
    // v_origem_processo has to be set before the form is shown. "S" changes the caption here, and
    // B_GravarClick passes the same value to the database procedure.
    if (v_origem_processo == QLatin1String("S"))
        SetCaption(QStringLiteral("Título a Receber Detalhe - Boleto Substituto"));
    txtCliente->SetCaption(campoDe(t, "CODIGO_CLIENTE")->AsString() + QStringLiteral(" - ") + campoDe(t, "RAZAO_SOCIAL_CLIENTE")->AsString());
    edtContaContabil->SetText(campoDe(t, "CODIGO_EMPENHO")->AsString());
    edtEspecieCobranca->SetText(campoDe(t, "ID_ESPECIE_COBRANCA")->AsString());
    // A correspondent bank on the title takes precedence. Bank code, account number and account
    // key are all chosen by this one flag so that the three belong together; switching only one
    // would pair an account with the wrong bank.
    const bool semCorrespondente = campoDe(t, "BANCO_CORRESPONDENTE")->IsNull();
    edtBanco->SetText(campoDe(t, semCorrespondente ? "CODIGO_BANCO" : "BANCO_CORRESPONDENTE")->AsString());
    edtContaCorrente->SetText(campoDe(t, semCorrespondente ? "NUMERO_CONTA" : "NUMERO_CONTA_CORRES")->AsString());
    v_sequencial_conta_corrente = campoDe(t, semCorrespondente ? "SEQUENCIAL_CONTA_CORRENTE" : "SEQ_CONTA_CORRESPONDENTE")->AsFloat();
    // Both codes start equal, so leaving the bank field without changing it does not replace the
    // title's account with the bank's default one.
    NewCodBanco = OldCodBanco = numeroDe(edtBanco->Text());
    cxRadioGroupValorClick();
    txtDescricaoContaContabil->SetCaption(campoDe(t, "DESCRICAO_EMPENHO")->AsString());
    txtDescricaoEspecieCobranca->SetCaption(campoDe(t, "DESCRICAO_ESPECIE_COBRANCA")->AsString());
    txtDescricaoBanco->SetCaption(campoDe(t, "NOME_BANCO")->AsString());
    txtDescricaoContaCorrente->SetCaption(campoDe(t, "NOME_CONTA_CORRENTE")->AsString());
    const QDate hoje = DataHoraServidor().date();
    const QDate vencimento = campoDe(t, "DATA_VENCIMENTO")->AsDateTime().date();
    // Proposes the later of the server's current day and the title's due date, so an overdue title
    // does not start with a past date. Due on the 10th and opened on the 15th, it proposes the
    // 15th; opened on the 5th, it keeps the 10th. The server clock is used so that a wrong
    // workstation date has no effect.
    edtDataVencimento->SetDate(hoje > vencimento ? hoje : vencimento);
    // The next free number for the list title's company, client and species.
    TDataSet *l = origemTitulo();
    QString candidato = ProximoNumeroTituloComplementar(campoDe(l, "NUMERO_TITULO")->AsString());
    // With source number "123-1" and "123-2" already taken, the first pass finds a row, the second
    // tests "123-3" and stops there if it is free. The limit of 1000 passes keeps the form from
    // looping endlessly.
    for (int volta = 0; volta < 1000; ++volta) {
        Q_LocalizaTitulo->Close();
        Q_LocalizaTitulo->ParamByName(QStringLiteral("NUMERO"))->SetAsString(candidato);
        Q_LocalizaTitulo->ParamByName(QStringLiteral("EMPRESA"))->SetValue(campoDe(l, "CODIGO_EMPRESA")->Value());
        Q_LocalizaTitulo->ParamByName(QStringLiteral("CLIENTE"))->SetValue(campoDe(l, "CODIGO_CLIENTE")->Value());
        Q_LocalizaTitulo->ParamByName(QStringLiteral("ESPECIE"))->SetValue(campoDe(l, "SEQUENCIAL_ESPECIE_TITULO")->Value());
        Q_LocalizaTitulo->Open();
        if (Q_LocalizaTitulo->IsEmpty())
            break;
        candidato = ProximoNumeroTituloComplementar(candidato);
    }
    v_numero_titulo = candidato;
    // The user can still change the proposal: B_GravarClick sends the text of this field, not
    // v_numero_titulo.
    edtTitulo->SetText(v_numero_titulo);
    // Detail and print need a generated title, so they stay disabled until B_GravarClick has read
    // one back.
    b_detalhe->setEnabled(false);
    b_imprime->setEnabled(false);
    B_Gravar->setEnabled(true);
}

// Changes just the amount on display. The choice itself reaches the database later as a code, when
// B_GravarClick reads the same radio group again.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::cxRadioGroupValorClick()
{
    TDataSet *t = F_Titulo_Receber_Novo_Detalhe->MainTable;
    txtValor->SetCaption(valorTexto(campoDe(t, cxRadioGroupValor->ItemIndex() == 1 ? "VALOR_ATUALIZADO" : "VALOR_ABERTO")->AsFloat()));
}

// Shows the description for the typed code and then checks that the code may be used. Focus
// returns to the field after a warning. An empty field skips the checks and leaves the previous
// description in place.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtContaContabilExit()
{
    const QString codigo = edtContaContabil->Text().trimmed();
    if (codigo.isEmpty())
        return;
    txtDescricaoContaContabil->SetCaption(
        BuscaValor(QStringLiteral("NOVRA_GER.EMPENHO"), QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_EMPENHO"), QString(), numeroDe(codigo)).toString());
    const int unificado = F_Titulo_Receber_Novo_Detalhe->plano_contas_unificado;
    // This extra check runs for the value 1 alone, while the query below takes its joined form for
    // every value other than 0. The two tests are not interchangeable.
    if (unificado == 1)
        F_Titulo_Receber_Novo_Detalhe->verifica_conta_contabil(numeroDe(codigo));
    // With a unified chart of accounts the code must also exist as an account for which
    // POSSUI_FILHOS returns 0, and the company restriction can apply through alias C. The plain
    // variant has no alias C, which is why condicaoEmpresa is appended to the first variant only.
    auto q = NovaConsulta(unificado != 0 ? QStringLiteral("SELECT /*PRG #6085*/ NVL(E.ATIVO, 0) ATIVO, NVL(E.TIPO_EMPENHO_FINANCEIRO, 0) FINANCEIRO\n"
                                                         "  FROM NOVRA_GER.EMPENHO E JOIN NOVRA_FIS.CONTA_CONTABIL C ON E.CODIGO_EMPENHO = C.CONTA\n"
                                                         " WHERE E.CODIGO_EMPENHO = :CODIGO AND NOVRA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0")
                                               + condicaoEmpresa("CODIGO_EMPRESA")
                                         : QStringLiteral("SELECT /*PRG #6085*/ NVL(ATIVO, 0) ATIVO, NVL(TIPO_EMPENHO_FINANCEIRO, 0) FINANCEIRO FROM NOVRA_GER.EMPENHO "
                                                          "WHERE CODIGO_EMPENHO = :CODIGO"));
    q->ParamByName(QStringLiteral("CODIGO"))->SetAsFloat(numeroDe(codigo));
    q->Open();
    QString aviso_;
    // A code that is not found gets the same message as an inactive one. The row test has to come
    // first, because Fields(0) is read only when a row exists; the financial flag is considered
    // only for an active code.
    if (q->IsEmpty() || q->Fields(0)->AsInteger() == 0)
        aviso_ = unificado != 0 ? QStringLiteral("Conta Contábil Desativada!!") : QStringLiteral("Empenho Desativado!!");
    else if (q->Fields(1)->AsInteger() == 0)
        aviso_ = unificado != 0 ? QStringLiteral("Conta Contábil não ativada para Financeiro!!") : QStringLiteral("Empenho não ativado para Financeiro!!");
    if (!aviso_.isEmpty()) {
        aviso(aviso_);
        edtContaContabil->setFocus();
    }
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::btnContaContabilClick()
{
    TQuery *q = F_PesquisaGlobal->Query;
    q->Close();
    QString sql = QStringLiteral("SELECT /*PRG #6085*/ E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Código\" FROM NOVRA_GER.EMPENHO E\n"
                                 "  JOIN NOVRA_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO\n"
                                 " WHERE G.TIPO IN ('R', 'I') AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1 AND UPPER(E.DESCRICAO) LIKE :WordSearch\n");
    // The company restriction goes inside the subselect, before its closing parenthesis, because
    // alias C is known only there.
    if (F_Titulo_Receber_Novo_Detalhe->plano_contas_unificado == 1)
        sql += QStringLiteral("   AND E.CODIGO_EMPENHO IN (SELECT C.CONTA FROM NOVRA_FIS.CONTA_CONTABIL C\n"
                              "                             WHERE NOVRA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0")
               + condicaoEmpresa("CODIGO_EMPRESA") + QStringLiteral(")\n");
    q->SQL.SetText(sql + QStringLiteral(" ORDER BY 2"));
    // ResultField counts columns from 1, so it must follow the select list: here column 2, the
    // code. The search SQL must also contain the :WordSearch parameter when WordSearch is true.
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    const QVariant v = F_PesquisaGlobal->Open();
    // A null or invalid result means nothing was chosen, and the fields keep their values. The
    // other searches on this form follow the same rule.
    if (v.isNull() || !v.isValid())
        return;
    edtContaContabil->SetText(v.toString());
    // The chosen code goes through the same checks as a typed one, since the search does not show
    // the user any warning by itself.
    edtContaContabilExit();
}

// Looks up the species and makes the bank and account follow it. A species of type "CO" on a title
// without a correspondent bank dictates the bank, which is then locked; any other species found,
// or an unknown code, unlocks it. An empty field returns early and leaves bank and account as they
// were.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtEspecieCobrancaExit()
{
    const QString codigo = edtEspecieCobranca->Text().trimmed();
    if (codigo.isEmpty()) {
        txtDescricaoEspecieCobranca->SetCaption(QStringLiteral("< Todos >"));
        return;
    }
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #6085*/ DESCRICAO, TIPO, CODIGO_BANCO FROM NOVRA_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :ID"));
    q->ParamByName(QStringLiteral("ID"))->SetAsFloat(numeroDe(codigo));
    q->Open();
    txtDescricaoEspecieCobranca->SetCaption(q->IsEmpty() ? QString() : q->Fields(0)->AsString());
    // The account is cleared before the bank is handled, because edtBancoExit may fill it with the
    // bank's default account. Clearing it afterwards would wipe that default.
    edtContaCorrente->SetText(QString());
    txtDescricaoContaCorrente->SetCaption(QString());
    v_sequencial_conta_corrente = 0;
    const bool cobranca = !q->IsEmpty() && q->Fields(1)->AsString() == QLatin1String("CO");
    const bool trava = cobranca && campoDe(origemTitulo(), "BANCO_CORRESPONDENTE")->IsNull();
    // The order matters. edtBancoExit compares the new bank with OldCodBanco, so the old code must
    // still be there while it runs; edtBancoEnter then records the new code as the starting point
    // for the next comparison. Reversed, the bank would look unchanged and its default account
    // would not load.
    if (trava) {
        edtBanco->SetText(q->Fields(2)->AsString());
        edtBancoExit();
        edtBancoEnter();
    }
    // Button and field are locked together, and the disabled button also stops the F3 shortcut.
    // The grey background shows the user that the bank comes from the species.
    edtBanco->setEnabled(!trava);
    btnBanco->setEnabled(!trava);
    SetColor(edtBanco, trava ? clr::clBtnFace : clr::clWindow);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::btnEspecieCobrancaClick()
{
    TQuery *q = F_PesquisaGlobal->Query;
    q->Close();
    q->SQL.SetText(QStringLiteral("SELECT /*PRG #6085*/ ID_ESPECIE_COBRANCA \"Código\", DESCRICAO \"Descrição\" FROM NOVRA_FIN.ESPECIE_COBRANCA\n"
                                  " WHERE UPPER(DESCRICAO) LIKE :WordSearch ORDER BY DESCRICAO"));
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = true;
    const QVariant v = F_PesquisaGlobal->Open();
    if (v.isNull() || !v.isValid())
        return;
    edtEspecieCobranca->SetText(v.toString());
    edtEspecieCobrancaExit();
}

// Remembers the code that edtBancoExit will compare against. Code that sets the bank without
// passing through the field should take this value into account.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtBancoEnter() { OldCodBanco = numeroDe(edtBanco->Text()); }

// Validates the bank and, when configured, loads its default account. Code 0, which includes empty
// or unreadable text, clears the name and NewCodBanco. An unknown bank gives a warning and leaves
// NewCodBanco and the shown name unchanged; B_GravarClick repeats the bank check before saving.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtBancoExit()
{
    const double banco = numeroDe(edtBanco->Text());
    if (banco == 0) {
        NewCodBanco = 0;
        txtDescricaoBanco->SetCaption(QString());
        return;
    }
    const QVariant nome = BuscaValor(QStringLiteral("NOVRA_FIN.BANCO"), QStringLiteral("NOME"), QStringLiteral("CODIGO_BANCO"), QString(), banco);
    if (nome.isNull()) {
        aviso(QStringLiteral("Banco inválido! Verifique!"));
        return;
    }
    txtDescricaoBanco->SetCaption(nome.toString());
    NewCodBanco = banco;
    // The default account is loaded only if the setting is 1 and the bank really changed. With
    // OldCodBanco 10 and a typed 20 the lookup runs; leaving the field again after re-entering it
    // with 20 stops here, so an account chosen by hand survives.
    if (ValorConfiguracao(QStringLiteral("conta_corrente_titulo_receber")).toInt() != 1 || banco == OldCodBanco)
        return;
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #6085*/ C.SEQUENCIAL_CONTA_CORRENTE, C.NUMERO_CONTA, C.NOME FROM NOVRA_FIN.BANCO B\n"
                                         "  JOIN NOVRA_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE = B.SEQUENCIAL_CONTA_CORRENTE\n"
                                         " WHERE B.CODIGO_BANCO = :BANCO")
                          + condicaoEmpresa("CODIGO_EMPRESA"));
    q->ParamByName(QStringLiteral("BANCO"))->SetAsFloat(banco);
    q->Open();
    // Number, key and name are replaced together, because saving sends the key while the user sees
    // the number. A bank without a default account leaves the current account in place.
    if (!q->IsEmpty() && !q->Fields(1)->IsNull()) {
        edtContaCorrente->SetText(q->Fields(1)->AsString());
        v_sequencial_conta_corrente = q->Fields(0)->AsFloat();
        txtDescricaoContaCorrente->SetCaption(q->Fields(2)->AsString());
    }
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::btnBancoClick()
{
    TQuery *q = F_PesquisaGlobal->Query;
    q->Close();
    q->SQL.SetText(QStringLiteral("SELECT /*PRG #6085*/ NOME \"Nome\", CODIGO_BANCO \"Código\" FROM NOVRA_FIN.BANCO WHERE UPPER(NOME) LIKE :WordSearch ORDER BY NOME"));
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    const QVariant v = F_PesquisaGlobal->Open();
    if (v.isNull() || !v.isValid())
        return;
    edtBanco->SetText(v.toString());
    edtBancoExit();
}

// Searches the accounts of the bank now in edtBanco and returns the account key, column 5, because
// an account number can occur more than once. The extra text is inserted into the SQL as it
// stands, so it must be empty or a complete condition beginning with " AND ", with its literals
// already quoted.
QVariant TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::pesquisaConta(const QString &extra)
{
    TQuery *q = F_PesquisaGlobal->Query;
    q->Close();
    q->SQL.SetText(QStringLiteral("SELECT /*PRG #6085*/ C.NUMERO_CONTA \"Conta\", C.NOME \"Nome\", B.NOME \"Banco\", A.NOME \"Agência\", C.SEQUENCIAL_CONTA_CORRENTE \"ID\"\n"
                                  "  FROM NOVRA_FIN.CONTA_CORRENTE C JOIN NOVRA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA\n"
                                  "  JOIN NOVRA_FIN.BANCO B ON B.CODIGO_BANCO = A.CODIGO_BANCO\n"
                                  " WHERE A.CODIGO_BANCO = :BANCO AND UPPER(C.NOME) LIKE :WordSearch")
                   + condicaoEmpresa("CODIGO_EMPRESA_LOCAL") + extra + QStringLiteral(" ORDER BY C.NUMERO_CONTA"));
    q->ParamByName(QStringLiteral("BANCO"))->SetAsFloat(numeroDe(edtBanco->Text()));
    F_PesquisaGlobal->ResultField = 5;
    F_PesquisaGlobal->WordSearch = true;
    return F_PesquisaGlobal->Open();
}

// Turns the typed number into an account key for the current bank. No match clears the field, one
// match is taken directly, and several matches send the user to a search restricted to that
// number.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtContaCorrenteExit()
{
    auto limpa = [this] {
        edtContaCorrente->SetText(QString());
        txtDescricaoContaCorrente->SetCaption(QString());
        v_sequencial_conta_corrente = 0;
    };
    const QString numero = edtContaCorrente->Text().trimmed();
    // Empty text, 0 and text that is not a plain number all mean "no account": the key and name
    // are dropped while the typed text stays visible.
    if (numeroDe(numero) == 0) {
        v_sequencial_conta_corrente = 0;
        txtDescricaoContaCorrente->SetCaption(QString());
        return;
    }
    try {
        auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #6085*/ C.SEQUENCIAL_CONTA_CORRENTE, C.NOME FROM NOVRA_FIN.CONTA_CORRENTE C\n"
                                             "  JOIN NOVRA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA\n"
                                             " WHERE C.NUMERO_CONTA = :NUMERO AND A.CODIGO_BANCO = :BANCO")
                              + condicaoEmpresa("CODIGO_EMPRESA_LOCAL"));
        q->ParamByName(QStringLiteral("NUMERO"))->SetAsString(numero);
        q->ParamByName(QStringLiteral("BANCO"))->SetAsFloat(numeroDe(edtBanco->Text()));
        q->Open();
        // The row count decides between the three outcomes, so the query must not be reduced to a
        // single row.
        const int contas = q->RecordCount();
        if (contas == 0) {
            limpa();
            return;
        }
        if (contas < 2) {
            v_sequencial_conta_corrente = q->Fields(0)->AsFloat();
            txtDescricaoContaCorrente->SetCaption(q->Fields(1)->AsString());
            return;
        }
        aviso(QStringLiteral("Existem várias contas correntes com o número informado..\r Informe a conta corrente desejada na pesquisa a seguir!"));
        // Quotes in the number are doubled because the condition is built as SQL text and not
        // through a parameter.
        const QVariant escolhida = pesquisaConta(QStringLiteral(" AND C.NUMERO_CONTA = '") + QString(numero).replace(QLatin1Char('\''), QStringLiteral("''"))
                                                 + QStringLiteral("'"));
        // Leaving the search without a choice sets the number to 0, which the test at the top of
        // this method reads as no account on the next exit.
        if (escolhida.isNull() || !escolhida.isValid()) {
            edtContaCorrente->SetText(QStringLiteral("0"));
            txtDescricaoContaCorrente->SetCaption(QString());
            v_sequencial_conta_corrente = 0;
            return;
        }
        v_sequencial_conta_corrente = escolhida.toDouble();
        // The name is fetched by key, since the number that led here matches several accounts.
        txtDescricaoContaCorrente->SetCaption(
            BuscaValor(QStringLiteral("NOVRA_FIN.CONTA_CORRENTE"), QStringLiteral("NOME"), QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"), QString(), escolhida).toString());
    } catch (const EAbort &) {
        // An abort has to reach the caller, so its handler stands before the general one. Other
        // errors, such as a failed query, end in an empty account instead of a message.
        throw;
    } catch (const std::exception &) {
        limpa();
    }
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::btnContaCorrenteClick()
{
    // The key comes straight from the search, and number and name are derived from it. Running
    // edtContaCorrenteExit instead would look the account up by number and could ask the user
    // again when that number is repeated.
    const QVariant v = pesquisaConta(QString());
    if (v.isNull() || !v.isValid())
        return;
    v_sequencial_conta_corrente = v.toDouble();
    edtContaCorrente->SetText(
        BuscaValor(QStringLiteral("NOVRA_FIN.CONTA_CORRENTE"), QStringLiteral("NUMERO_CONTA"), QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"), QString(), v).toString());
    txtDescricaoContaCorrente->SetCaption(
        BuscaValor(QStringLiteral("NOVRA_FIN.CONTA_CORRENTE"), QStringLiteral("NOME"), QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"), QString(), v).toString());
}

// One button serves two operations, and its caption is the state that tells them apart:
// "&Desfazer" undoes the conversion, any other caption saves. Changing the caption text therefore
// changes the behaviour, and both branches switch it only after reading the database back.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::B_GravarClick()
{
    if (B_Gravar->Caption() == QLatin1String("&Desfazer")) {
        if (MessageBox(QStringLiteral("Deseja realmente desfazer a Conversão do Título?"), QStringLiteral(".:: Confirmação ::."), MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
        // The generated title is reloaded before the boleto check, since its key is what the check
        // needs. The check has to precede the delete call, because a title with a boleto must not
        // be removed.
        AbreGerados();
        Q_VerificaBoleto->Close();
        Q_VerificaBoleto->ParamByName(QStringLiteral("TITULO"))->SetValue(campoDe(Q_TituloReceberGerado, "SEQUENCIAL_TITULO_RECEBER")->Value());
        Q_VerificaBoleto->Open();
        if (!Q_VerificaBoleto->IsEmpty()) {
            MessageBox(QStringLiteral("Operação não permitida o boleto já foi impresso!"), QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
            return;
        }
        // The procedure receives the source title's key, not the generated one, and the commit
        // sits in the same block, so the removal is permanent once ExecSQL returns.
        auto q = NovaConsulta(QStringLiteral("BEGIN novra_fin.pkg_titulo_receber.exclui_titulo_complementar(p_sequencial_titulo_receber => :ORIGEM); commit; END;"));
        q->ParamByName(QStringLiteral("ORIGEM"))->SetAsFloat(Origem());
        q->ExecSQL();
        // Success is judged by reading again: the form returns to its save state only if no
        // generated title is left. Otherwise the caption stays and the user can try again.
        AbreGerados();
        if (Q_TituloReceberGerado->IsEmpty()) {
            MessageBox(QStringLiteral("Conversão desfeita com sucesso!"), kInformacao, MB_OK | MB_ICONINFORMATION);
            B_Gravar->SetCaption(QStringLiteral("&Gravar"));
            b_detalhe->setEnabled(false);
            b_imprime->setEnabled(false);
        }
        return;
    }
    const double banco = numeroDe(edtBanco->Text());
    // The bank is checked again here because the exit handler only warns and does not hold the
    // user in the field.
    if (BuscaValor(QStringLiteral("NOVRA_FIN.BANCO"), QStringLiteral("NOME"), QStringLiteral("CODIGO_BANCO"), QString(), banco).isNull()) {
        aviso(QStringLiteral("Banco inválido! Verifique!"));
        // The bank field can be locked by the collection species, and a disabled field cannot take
        // the focus.
        if (edtBanco->isEnabled())
            edtBanco->setFocus();
        return;
    }
    // Confirms that the shown number belongs to the chosen bank, for example after the bank was
    // changed while the old account stayed in its field. COUNT(*) returns one row even without
    // matches, so the field can be read without an IsEmpty test.
    auto conta = NovaConsulta(QStringLiteral("SELECT /*PRG #6085*/ COUNT(*) FROM NOVRA_FIN.CONTA_CORRENTE C JOIN NOVRA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA\n"
                                             " WHERE C.NUMERO_CONTA = :NUMERO AND A.CODIGO_BANCO = :BANCO")
                              + condicaoEmpresa("CODIGO_EMPRESA_LOCAL"));
    conta->ParamByName(QStringLiteral("NUMERO"))->SetAsString(edtContaCorrente->Text().trimmed());
    conta->ParamByName(QStringLiteral("BANCO"))->SetAsFloat(banco);
    conta->Open();
    if (conta->Fields(0)->AsInteger() == 0) {
        aviso(QStringLiteral("Número da conta inválido ou não pertence ao Banco! Verifique!"));
        if (edtContaCorrente->isEnabled())
            edtContaCorrente->setFocus();
        return;
    }
    // The procedure creates the title and the block commits it at once; nothing later in this
    // method can roll it back. Going back is possible only through the undo branch above.
    auto q = NovaConsulta(QStringLiteral(
        "BEGIN novra_fin.pkg_titulo_receber.gera_titulo_complementar(p_sequencial_titulo_receber => :ORIGEM, p_numero_titulo => :NUMERO,\n"
        "  p_conta_contabil => :CONTA_CONTABIL, p_especie_cobranca => :ESPECIE, p_banco => :BANCO, p_conta_corrente => :CONTA,\n"
        "  p_data_vencimento => :VENCIMENTO, p_origem_processo => :PROCESSO, p_tipo_valor => :TIPO_VALOR); commit; END;"));
    q->ParamByName(QStringLiteral("ORIGEM"))->SetAsFloat(Origem());
    q->ParamByName(QStringLiteral("NUMERO"))->SetAsString(edtTitulo->Text());
    q->ParamByName(QStringLiteral("CONTA_CONTABIL"))->SetAsFloat(numeroDe(edtContaContabil->Text()));
    q->ParamByName(QStringLiteral("ESPECIE"))->SetAsFloat(numeroDe(edtEspecieCobranca->Text()));
    q->ParamByName(QStringLiteral("BANCO"))->SetAsFloat(banco);
    // The account travels as its key, while the check above used the visible number. Handlers that
    // change one must keep the other in step.
    q->ParamByName(QStringLiteral("CONTA"))->SetAsFloat(v_sequencial_conta_corrente);
    q->ParamByName(QStringLiteral("VENCIMENTO"))->SetAsDateTime(QDateTime(edtDataVencimento->Date(), QTime(0, 0)));
    q->ParamByName(QStringLiteral("PROCESSO"))->SetAsString(v_origem_processo);
    // "VT" stands for the updated value and "VA" for the open one, matching the column that
    // cxRadioGroupValorClick displays for the same index.
    q->ParamByName(QStringLiteral("TIPO_VALOR"))->SetAsString(cxRadioGroupValor->ItemIndex() == 1 ? QStringLiteral("VT") : QStringLiteral("VA"));
    q->ExecSQL();
    // The title is read back to prove that it was created. If nothing is found, no message appears
    // and the button keeps its save caption. The key shown is that of the first row, the lowest
    // one for this source title.
    AbreGerados();
    if (!Q_TituloReceberGerado->IsEmpty()) {
        MessageBox(QStringLiteral("Conversão realizada com sucesso! Gerado a Chave ") + campoDe(Q_TituloReceberGerado, "SEQUENCIAL_TITULO_RECEBER")->AsString(),
                   kInformacao, MB_OK | MB_ICONINFORMATION);
        B_Gravar->SetCaption(QStringLiteral("&Desfazer"));
        b_detalhe->setEnabled(true);
        b_imprime->setEnabled(true);
    }
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::b_detalheClick()
{
    AbreGerados();
    // The viewer is bound to this form's data source and shows the row loaded just before. The
    // smart pointer destroys it when the modal call ends, ahead of the parent form that also owns
    // it.
    std::unique_ptr<TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza> v(new TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza(this, DS_TituloReceberGerado));
    v->ShowModal();
}

// Prints the generated title along one of three paths. Without a boleto it opens the dialog that
// issues one. With a boleto, the account's TIPO_REMESSA decides: "PM" and "PA" go through
// PlugBoleto, any other value goes through the local print engine.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::b_imprimeClick()
{
    TDataSet *l = origemTitulo();
    TQuery *parametros = F_Titulo_Receber_Novo_Detalhe->Q_ParametrosVenda;
    // Reopened to pick up the current sales parameters; the first column is used at the end to
    // decide whether the dialog locks the value option.
    parametros->Close();
    parametros->Open();
    AbreGerados();
    if (Q_TituloReceberGerado->IsEmpty())
        return;
    const QVariant novo = campoDe(Q_TituloReceberGerado, "SEQUENCIAL_TITULO_RECEBER")->Value();
    Q_VerificaBoleto->Close();
    Q_VerificaBoleto->ParamByName(QStringLiteral("TITULO"))->SetValue(novo);
    Q_VerificaBoleto->Open();
    if (!Q_VerificaBoleto->IsEmpty()) {
        const QString remessa = BuscaValor(QStringLiteral("NOVRA_FIN.CONTA_CORRENTE"), QStringLiteral("TIPO_REMESSA"), QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"),
                                           QString(), campoDe(Q_TituloReceberGerado, "SEQUENCIAL_CONTA_CORRENTE")->Value())
                                    .toString();
        if (remessa == QLatin1String("PM") || remessa == QLatin1String("PA")) {
            // Only a collection species registers with the service.
            std::unique_ptr<TQuery> param(CriaConsulta(nullptr, QStringLiteral("Q_ParametrosPlugBoleto"), QStringLiteral(
                "SELECT P.* FROM (") + SqlParametrosPlugBoleto() + QStringLiteral(
                "\n) P WHERE EXISTS (SELECT 1 FROM NOVRA_FIN.TITULO_RECEBER T JOIN NOVRA_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA\n"
                "                   WHERE T.SEQUENCIAL_TITULO_RECEBER = P.SEQUENCIAL_TITULO_RECEBER AND E.TIPO = 'CO')")));
            param->ParamByName(QStringLiteral("TITULO_RECEBER"))->SetValue(novo);
            param->ParamByName(QStringLiteral("OPCAO_VALOR"))->SetAsInteger(0);
            param->ParamByName(QStringLiteral("DATA_BASE"))->SetAsDate(QDate::currentDate());
            param->Open();
            std::unique_ptr<TQuery> obs(CriaConsulta(nullptr, QStringLiteral("Q_Obs_Banco"), SqlObservacaoBancoPlugBoleto()));
            // Null parameters are passed when the query above has no row, because reading its
            // fields would have no record to work on.
            obs->ParamByName(QStringLiteral("BANCO"))->SetValue(param->IsEmpty() ? QVariant() : param->FieldByName(QStringLiteral("CODIGO_BANCO"))->Value());
            obs->ParamByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))
                ->SetValue(param->IsEmpty() ? QVariant() : param->FieldByName(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT"))->Value());
            obs->Open();
            IncluirBoletosPlugBoleto(this, param.get(), obs.get(), nullptr);
            // Opened after the include call, so the integration id is read as it stands once that
            // call has finished. Opening it earlier could hand the print call an outdated value.
            std::unique_ptr<TQuery> solicita(CriaConsulta(nullptr, QStringLiteral("Q_SolicitaPlugBoleto"), QStringLiteral(
                "SELECT SEQUENCIAL_TITULO_RECEBER, VALOR, ID_INTEGRACAO_PLUGBOLETO FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO_RECEBER")));
            solicita->ParamByName(QStringLiteral("TITULO_RECEBER"))->SetValue(novo);
            solicita->Open();
            ImprimirBoletosPlugBoleto(this, solicita.get(), QStringLiteral("Print"), nullptr, QString());
        } else {
            std::unique_ptr<TF_eDocImpressaoBoleto> engine(CreateForm<TF_eDocImpressaoBoleto>(this));
            // The company comes from the source title in the list, while the key printed is that
            // of the generated title.
            engine->Empresa = campoDe(l, "CODIGO_EMPRESA")->AsFloat();
            engine->ImprimeBoletoGerado(novo.toDouble(), true);
        }
        return;
    }
    // As in FormShow, a correspondent account takes precedence over the title's own one.
    const double conta = campoDe(Q_TituloReceberGerado, "SEQ_CONTA_CORRESPONDENTE")->IsNull()
                             ? campoDe(Q_TituloReceberGerado, "SEQUENCIAL_CONTA_CORRENTE")->AsFloat()
                             : campoDe(Q_TituloReceberGerado, "SEQ_CONTA_CORRESPONDENTE")->AsFloat();
    AbreDialogoBoletoTitulo(this, novo.toDouble(), campoDe(Q_TituloReceberGerado, "NUMERO_CONTA")->AsString(),
                            campoDe(Q_TituloReceberGerado, "ID_ESPECIE_COBRANCA")->AsFloat(), conta,
                            !parametros->IsEmpty() && parametros->Fields(0)->AsInteger() == 1);
}

// Issues a boleto through the modal dialog. Returns true only if the dialog reports a newly
// generated boleto; false also covers an account and species that BoletoHomologado rejects, in
// which case the dialog is never shown.
bool AbreDialogoBoletoTitulo(QWidget *dono, double titulo, const QString &numeroConta, double especie, double conta, bool travaValor)
{
    std::unique_ptr<TF_Titulo_Receber_Novo_Detalhe_Boleto> dialogo(CreateForm<TF_Titulo_Receber_Novo_Detalhe_Boleto>(dono));
    F_Titulo_Receber_Novo_Detalhe_Boleto = dialogo.get();
    // The guard clears the global on every way out, including the early return and exceptions. It
    // is declared after the smart pointer and so runs before the dialog is destroyed, leaving no
    // moment in which the global refers to a deleted form.
    const auto limpa = qScopeGuard([] { F_Titulo_Receber_Novo_Detalhe_Boleto = nullptr; });
    if (!BoletoHomologado(numeroConta, especie, conta))
        return false;
    // Title and value option are set before ShowModal, which does not return until the user closes
    // the dialog.
    dialogo->setSequencialTitulo(titulo);
    dialogo->habilitaOpcaoValorDocumento(travaValor);
    dialogo->ShowModal();
    return dialogo->getNovoBoletoGerado();
}

// ---------------------------------------------------------------------------------------------

TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza::TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza(QWidget *owner, TDataSource *gerados) : TForm(owner)
{
    setObjectName(QStringLiteral("F_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza"));
    SetCaption(QStringLiteral("Detalhes Título Receber"));
    auto *g = new QGridLayout(this);
    // Pairs of caption and column. Each column must exist in the result of kGerados, because the
    // text controls are bound by name; a field added here needs its column there first.
    const std::pair<const char *, const char *> campos[] = {
        {"Chave", "SEQUENCIAL_TITULO_RECEBER"},         {"Local", "RAZAO_SOCIAL_EMPRESA_ORIGEM"},
        {"Empresa", "RAZAO_SOCIAL_EMPRESA"},            {"Espécie", "DESCRICAO_ESPECIE_TITULO"},
        {"Número", "NUMERO_TITULO"},                    {"Cliente", "RAZAO_SOCIAL_CLIENTE"},
        {"Emitente", "EMITENTE"},                       {"Agente", "RAZAO_SOCIAL_REPRESENTANTE"},
        {"Empenho", "DESCRICAO_EMPENHO"},               {"Objeto Custo", "DESCRICAO_OBJETO_CUSTO"},
        {"Espécie Cobrança", "DESCRICAO_ESPECIE_COBRANCA"}, {"Banco", "NOME_BANCO"},
        {"Conta Corrente", "NOME_CONTA_CORRENTE"},      {"Emissão", "DATA_EMISSAO"},
        {"Vencimento Original", "DATA_VENCIMENTO_ORIGINAL"}, {"Vencimento", "DATA_VENCIMENTO"},
        {"Moeda", "DESCRICAO_INDICE"},                  {"Valor", "VALOR"},
        {"Multa", "MULTA"},                             {"Mora Diária", "MORA_DIARIA"},
        {"Desconto", "DESCONTO"},                       {"Abatimento", "ABATIMENTO"},
        {"Valor Atualizado", "VALOR_ATUALIZADO"},       {"Nº Título Banco", "NUMERO_TITULO_BANCO"},
        {"Observação", "DESC_OBSERVACAO"}};
    int i = 0;
    for (const auto &[rotulo, coluna] : campos) {
        // Two fields share a grid row, each taking a caption column and a value column. Entry 5
        // lands on row 2 in columns 2 and 3, and the last of the 25 entries, index 24, stands
        // alone on the left of row 12.
        g->addWidget(new TLabel(this, QString::fromUtf8(rotulo)), i / 2, (i % 2) * 2);
        auto *t = new TDBText(this);
        t->setObjectName(QStringLiteral("DBText_") + QString::fromLatin1(coluna));
        // The controls keep using the caller's data source, so that source has to stay alive as
        // long as this form does.
        t->SetDataSource(gerados);
        t->SetDataField(QString::fromLatin1(coluna));
        g->addWidget(t, i / 2, (i % 2) * 2 + 1);
        ++i;
    }
    resize(760, 420);
}
