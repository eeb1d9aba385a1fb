/*
 * Lets the clerk settle the titles listed in NOVRA_FIN.WORK_RECEBIMENTO with one bank deposit, and
 * edit a single settlement line. The deposit dialog lists the work rows, opens the line editor on
 * the current one and requeries once it closes. In the editor a line goes from linhaTrabalho or
 * linhaRecebimento into the boxes, back through leValores and out through grava, so AbreLinha or
 * AbreRecebimento has to run before the dialog is shown. In the deposit dialog FormShow loads the
 * kind's defaults, the exit checks fix the account key and test the document, and B_OKClick passes
 * the result to gravaDeposito.
 */
#include "finance/receipts/U_Recebimento_Titulo_Banco_Detalhe.h"

#include "finance/receipts/U_Recebimento_Titulo.h"
#include "db/DatabaseError.h"
#include "framework/BarraFerramentas.h"
#include "framework/EnterComoTab.h"
#include "framework/U_PesquisaGlobal2.h"
#include "module/U_NOVRA.h"
#include "sys/FormatSettings.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace recebimento;

namespace {

// Hands back the same pointer with its own type, so a control can be created, named and stored in
// one expression.
template <class W>
W *nomeado(W *w, const char *nome)
{
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

// Shows the message first and moves the focus afterwards; a null `foco` leaves the focus alone,
// for messages that belong to no single box.
void erro(const QString &mensagem, QWidget *foco)
{
    MessageBox(mensagem, QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
    if (foco)
        foco->setFocus();
}

QString valorTexto(double v) { return FormatFloat(QStringLiteral("0.00"), v); }

// An amount the clerk cannot have meant is refused where it was typed.
double valorDe(TEdit *e)
{
    const std::optional<double> v = valorDigitado(e->Text());
    if (!v) {
        erro(QStringLiteral("Valor inválido: ") + e->Text().trimmed() + QStringLiteral(" !"), e);
        // Abort has to leave by exception: the dereference below needs a value, and the callers
        // count on nothing after the bad box being read, recalculated or saved.
        Abort();
    }
    return *v;
}

// Despite the name, `livre` true frees the control. It changes only the enabled state and the
// background, never the read-only flag, so boxes that AbreRecebimento made read-only stay so when
// they are freed here.
void trava(QWidget *w, bool livre)
{
    w->setEnabled(livre);
    w->setStyleSheet(livre ? QStringLiteral("background: white;") : QString());
}

}  // namespace

// ---------------------------------------------------------------------------------------------

GradeTitulosTrabalho MontaTitulosTrabalho(QObject *dono, QWidget *pai, const QString &nomeQuery, const QString &ordem, const QString &tituloBruto,
                                          int altura)
{
    // `ordem` is pasted into the SQL text and not bound, so it has to be a column expression
    // written in the program. The LEFT JOIN keeps titles without a species in the list. The query
    // is returned closed; the caller opens it.
    TQuery *q = NovaQuery(dono, nomeQuery,
                          QStringLiteral("SELECT W.SEQUENCIAL_TITULO_RECEBER, E.CODIGO_ESPECIE, T.NUMERO_TITULO, W.VALOR_BRUTO,\n"
                                         "       NVL(W.ACRESCIMO1 + W.ACRESCIMO2, 0) ACRESCIMOS, NVL(W.DESCONTO1 + W.DESCONTO2, 0) DESCONTOS, W.VALOR_LIQUIDO\n"
                                         "  FROM NOVRA_FIN.WORK_RECEBIMENTO W\n"
                                         "  JOIN NOVRA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = W.SEQUENCIAL_TITULO_RECEBER\n"
                                         "  LEFT JOIN NOVRA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\n"
                                         " ORDER BY ")
                              + ordem);
    // The display formats are set after each opening, when the result's fields can be found, so a
    // close and reopen of the list gets them again.
    q->AfterOpen = [](TDataSet *d) {
        for (const char *c : {"VALOR_BRUTO", "ACRESCIMOS", "DESCONTOS", "VALOR_LIQUIDO"})
            if (TField *f = static_cast<TQuery *>(d)->FindField(QString::fromLatin1(c)))
                f->DisplayFormat = QStringLiteral("##,###,##0.00");
    };
    auto *fonte = new TDataSource(dono);
    fonte->SetDataSet(q);
    TDBGrid *grade = nomeado(new TDBGrid(pai), "DBGrid1");
    grade->SetDataSource(fonte);
    grade->SetReadOnly(true);
    grade->AddColumn(QStringLiteral("CODIGO_ESPECIE"), QStringLiteral("Espécie"), 60);
    grade->AddColumn(QStringLiteral("NUMERO_TITULO"), QStringLiteral("Título"), 100);
    grade->AddColumn(QStringLiteral("VALOR_BRUTO"), tituloBruto, 90);
    grade->AddColumn(QStringLiteral("ACRESCIMOS"), QStringLiteral("Acréscimos"), 90);
    grade->AddColumn(QStringLiteral("DESCONTOS"), QStringLiteral("Descontos"), 90);
    grade->AddColumn(QStringLiteral("VALOR_LIQUIDO"), QStringLiteral("Líquido"), 90);
    grade->setMinimumSize(560, altura);
    return {q, fonte, grade};
}

// Builds the controls and their handlers but loads no data. The row comes with AbreLinha or
// AbreRecebimento, and the company's permissions are applied in FormShow.
TF_Recebimento_Titulo_Banco_Detalhe::TF_Recebimento_Titulo_Banco_Detalhe(QWidget *owner, TF_Recebimento_Titulo *tela) : TForm(owner), m_tela(tela)
{
    setObjectName(QStringLiteral("F_Recebimento_Titulo_Banco_Detalhe"));
    SetCaption(QStringLiteral("Detalhes Recebimento Título"));
    KeyPreview = true;
    QWidget *corpo = MontaDialogo(this, ToolBar1);
    B_Grava = ToolBar1->AddButton(QStringLiteral("B_Grava"), QStringLiteral("&Grava"));
    B_Sair = ToolBar1->AddButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"));
    B_Grava->OnClick = [this](QObject *) { B_GravaClick(); };
    B_Sair->OnClick = [this](QObject *) { B_SairClick(); };
    auto *g = new QGridLayout(corpo);
    auto rotulo = [&](const QString &t, int linha, int coluna) { g->addWidget(new TLabel(corpo, t), linha, coluna); };
    rotulo(QStringLiteral("Título"), 0, 0);
    Label_Especie = nomeado(new TLabel(corpo), "Label_Especie");
    Label_Titulo = nomeado(new TLabel(corpo), "Label_Titulo");
    g->addWidget(Label_Especie, 0, 1);
    g->addWidget(Label_Titulo, 0, 2);
    rotulo(QStringLiteral("Vencimento"), 1, 0);
    Label_Vencimento = nomeado(new TLabel(corpo), "Label_Vencimento");
    g->addWidget(Label_Vencimento, 1, 1);
    rotulo(QStringLiteral("Valor"), 1, 2);
    Label_Valor = nomeado(new TLabel(corpo), "Label_Valor");
    g->addWidget(Label_Valor, 1, 3);
    rotulo(QStringLiteral("Valor em Aberto"), 2, 2);
    Label_Valor_Aberto = nomeado(new TLabel(corpo), "Label_Valor_Aberto");
    g->addWidget(Label_Valor_Aberto, 2, 3);
    Radio_Bruto = nomeado(new TRadioButton(corpo, QStringLiteral("&Bruto")), "Radio_Bruto");
    Radio_Liquido = nomeado(new TRadioButton(corpo, QStringLiteral("&Líquido")), "Radio_Liquido");
    auto *grupo = new QButtonGroup(this);
    grupo->addButton(Radio_Bruto);
    grupo->addButton(Radio_Liquido);
    // Checked before its OnClick is assigned: Verifica_Opcao touches DBEdit1 and DBEdit6, which do
    // not exist yet at this point.
    Radio_Bruto->SetChecked(true);
    g->addWidget(Radio_Bruto, 3, 0);
    DBEdit1 = nomeado(new TEdit(corpo), "DBEdit1");
    g->addWidget(DBEdit1, 3, 1);
    g->addWidget(Radio_Liquido, 3, 2);
    DBEdit6 = nomeado(new TEdit(corpo), "DBEdit6");
    g->addWidget(DBEdit6, 3, 3);
    // One table entry per addition or discount. The pointers to the member pointers let the loop
    // below create each control and store it in its member, so the four lines are built and wired
    // alike.
    struct Parte {
        const char *rotulo, *valor, *conta, *botao, *descricao;
        TEdit **editValor, **editConta;
        TSpeedButton **lupa;
        TLabel **label;
    } partes[] = {
        {"Acréscimo 1", "DBEdit7", "DBEdit11", "b_ca1", "Label_Ca1", &DBEdit7, &DBEdit11, &b_ca1, &Label_Ca1},
        {"Acréscimo 2", "DBEdit8", "DBEdit12", "b_ca2", "Label_Ca2", &DBEdit8, &DBEdit12, &b_ca2, &Label_Ca2},
        {"Desconto 1", "DBEdit9", "DBEdit13", "b_cd1", "Label_Cd1", &DBEdit9, &DBEdit13, &b_cd1, &Label_Cd1},
        {"Desconto 2", "DBEdit10", "DBEdit14", "b_cd2", "Label_Cd2", &DBEdit10, &DBEdit14, &b_cd2, &Label_Cd2},
    };
    int linha = 4;
    for (Parte &p : partes) {
        rotulo(QString::fromUtf8(p.rotulo), linha, 0);
        *p.editValor = new TEdit(corpo);
        (*p.editValor)->setObjectName(QString::fromLatin1(p.valor));
        g->addWidget(*p.editValor, linha, 1);
        *p.editConta = new TEdit(corpo);
        (*p.editConta)->setObjectName(QString::fromLatin1(p.conta));
        g->addWidget(*p.editConta, linha, 2);
        *p.lupa = new TSpeedButton(corpo, QStringLiteral("..."));
        (*p.lupa)->setObjectName(QString::fromLatin1(p.botao));
        g->addWidget(*p.lupa, linha, 3);
        *p.label = new TLabel(corpo);
        (*p.label)->setObjectName(QString::fromLatin1(p.descricao));
        (*p.label)->setMinimumWidth(220);
        g->addWidget(*p.label, linha, 4);
        // Plain pointer copies for the handlers to capture: `p` refers to the local table, which
        // is gone when the constructor ends, while the controls live on.
        TEdit *conta = *p.editConta;
        TLabel *descricao = *p.label;
        TSpeedButton *botao = *p.lupa;
        conta->OnExit = [this, conta, descricao](QObject *) { descreveConta(conta, descricao); };
        // F3 does what the "..." button does, and the enabled test keeps it under the same account
        // permission that FormShow applies to the button.
        conta->OnKeyDown = [botao](QObject *, int &key, Qt::KeyboardModifiers) {
            if (key == VK_F3 && botao->isEnabled())
                botao->Click();
        };
        botao->OnClick = [this, conta, descricao](QObject *) { pesquisaConta(conta, descricao); };
        ++linha;
    }
    rotulo(QStringLiteral("Data"), linha, 0);
    DBEdit_Data = nomeado(new TDateTimePicker(corpo), "DBEdit_Data");
    DBEdit_Data->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    g->addWidget(DBEdit_Data, linha++, 1);
    rotulo(QStringLiteral("Observações"), linha, 0);
    DBEdit_Observacao = nomeado(new TEdit(corpo), "DBEdit_Observacao");
    DBEdit_Observacao->setMaxLength(512);
    g->addWidget(DBEdit_Observacao, linha, 1, 1, 4);
    g->setColumnStretch(4, 1);
    // Leaving any of the six amounts recalculates the line, because an addition or discount moves
    // the computed side just as the gross or net does.
    for (TEdit *e : {DBEdit1, DBEdit6, DBEdit7, DBEdit8, DBEdit9, DBEdit10})
        e->OnExit = [this](QObject *) { Atualiza_Valor(); };
    Radio_Bruto->OnClick = [this](QObject *) { Verifica_Opcao(); };
    Radio_Liquido->OnClick = [this](QObject *) { Verifica_Opcao(); };
    // The day starts locked and AbreLinha frees it on request. The enabled state then serves as a
    // flag: FormShow reads it to choose the first focus, and mudou to decide whether the day
    // counts as a change.
    DBEdit_Data->setEnabled(false);
}

// Loads a work row and leaves m_recebimento empty, which is what makes grava write the whole row
// through alteraLinhaTrabalho.
void TF_Recebimento_Titulo_Banco_Detalhe::AbreLinha(const QVariant &titulo, bool comData)
{
    m_linha = linhaTrabalho(titulo);
    mostraValores();
    if (comData)
        trava(DBEdit_Data, true);
}

void TF_Recebimento_Titulo_Banco_Detalhe::AbreRecebimento(OrigemBaixa origem, const QVariant &chave, const QVariant &titulo)
{
    m_linha = linhaRecebimento(origem, chave, titulo);
    // Having this pair set is what switches grava to alteraContasRecebimento, which saves the four
    // accounts of the settled row and nothing else.
    m_recebimento = std::make_pair(origem, chave);
    mostraValores();
    // Amounts and remark become read-only, while the account boxes are left out of the list:
    // whether they can be changed is decided in FormShow by the company's permissions.
    for (TEdit *e : {DBEdit1, DBEdit6, DBEdit7, DBEdit8, DBEdit9, DBEdit10, DBEdit_Observacao})
        e->setReadOnly(true);
    Radio_Bruto->setEnabled(false);
    Radio_Liquido->setEnabled(false);
}

// Fills the boxes from m_linha and reads them straight back, so the copy kept for comparison has
// gone through the same text as later readings. A stored 10.004 is shown and read back as 10.00,
// and closing an untouched dialog finds no difference.
void TF_Recebimento_Titulo_Banco_Detalhe::mostraValores()
{
    const LinhaRecebimento &l = m_linha.linha;
    Label_Especie->SetCaption(m_linha.especie);
    Label_Titulo->SetCaption(m_linha.numero);
    Label_Vencimento->SetCaption(m_linha.vencimento.toString(QStringLiteral("dd/MM/yyyy")));
    Label_Valor->SetCaption(FormatFloat(QStringLiteral("##,###,##0.00"), m_linha.valor));
    Label_Valor_Aberto->SetCaption(FormatFloat(QStringLiteral("##,###,##0.00"), m_linha.valorAberto));
    DBEdit1->SetText(valorTexto(l.bruto));
    DBEdit6->SetText(valorTexto(l.liquido));
    DBEdit7->SetText(valorTexto(l.acrescimo1));
    DBEdit8->SetText(valorTexto(l.acrescimo2));
    DBEdit9->SetText(valorTexto(l.desconto1));
    DBEdit10->SetText(valorTexto(l.desconto2));
    DBEdit11->SetText(TextoDoValor(l.contaCa1));
    DBEdit12->SetText(TextoDoValor(l.contaCa2));
    DBEdit13->SetText(TextoDoValor(l.contaCd1));
    DBEdit14->SetText(TextoDoValor(l.contaCd2));
    // A row without a day gets the date from DataHoraServidor, and the read-back below puts that
    // day into m_linha as well.
    DBEdit_Data->SetDate(l.data.isValid() ? l.data : DataHoraServidor().date());
    DBEdit_Observacao->SetText(m_linha.observacao);
    leValores();  // as shown: what "&Sair" compares with
    m_mostrada = m_linha;
}

// Takes every editable box into m_linha. It stops at the first invalid amount: the amounts above
// it are already taken over, while the later ones, the accounts, the day and the remark keep their
// previous values.
void TF_Recebimento_Titulo_Banco_Detalhe::leValores()
{
    LinhaRecebimento &l = m_linha.linha;
    l.bruto = valorDe(DBEdit1);
    l.liquido = valorDe(DBEdit6);
    l.acrescimo1 = valorDe(DBEdit7);
    l.acrescimo2 = valorDe(DBEdit8);
    l.desconto1 = valorDe(DBEdit9);
    l.desconto2 = valorDe(DBEdit10);
    // A blank box becomes a null QVariant and not an empty string, so a missing account has one
    // form for the functions that receive the line.
    auto conta = [](TEdit *e) { return e->Text().trimmed().isEmpty() ? QVariant() : QVariant(e->Text().trimmed()); };
    l.contaCa1 = conta(DBEdit11);
    l.contaCa2 = conta(DBEdit12);
    l.contaCd1 = conta(DBEdit13);
    l.contaCd2 = conta(DBEdit14);
    l.data = DBEdit_Data->Date();
    m_linha.observacao = DBEdit_Observacao->Text();
}

// Reads all boxes first, since the result depends on the additions and discounts too, then lets
// atualizaValor compute the side whose radio is not checked. Both sides are written back, so the
// typed one also ends up in the two-decimal format.
void TF_Recebimento_Titulo_Banco_Detalhe::Atualiza_Valor()
{
    leValores();
    atualizaValor(m_linha.linha, Radio_Bruto->Checked());
    DBEdit1->SetText(valorTexto(m_linha.linha.bruto));
    DBEdit6->SetText(valorTexto(m_linha.linha.liquido));
}

// Frees the side the clerk types and locks the computed one, because Atualiza_Valor would
// overwrite anything typed there.
void TF_Recebimento_Titulo_Banco_Detalhe::Verifica_Opcao()
{
    trava(DBEdit1, Radio_Bruto->Checked());
    trava(DBEdit6, Radio_Liquido->Checked());
}

void TF_Recebimento_Titulo_Banco_Detalhe::FormShow()
{
    TForm::FormShow();
    // Has to come before the focus is chosen at the end, which goes to whichever of the two boxes
    // is free.
    Verifica_Opcao();
    const PermissoesLinha p = permissoesLinha(m_tela->localAtual());
    const struct {
        TEdit *valor, *conta;
        TSpeedButton *botao;
        bool livreValor, livreConta;
    } partes[] = {
        {DBEdit7, DBEdit11, b_ca1, p.valorAcrescimo1, p.contaAcrescimo1},
        {DBEdit8, DBEdit12, b_ca2, p.valorAcrescimo2, p.contaAcrescimo2},
        {DBEdit9, DBEdit13, b_cd1, p.valorDesconto1, p.contaDesconto1},
        {DBEdit10, DBEdit14, b_cd2, p.valorDesconto2, p.contaDesconto2},
    };
    // Amount and account are permitted separately, so a line may allow a new account for a fixed
    // amount or the reverse. The search button follows the account, not the amount.
    for (const auto &parte : partes) {
        trava(parte.valor, parte.livreValor);
        trava(parte.conta, parte.livreConta);
        parte.botao->setEnabled(parte.livreConta);
    }
    descreveConta(DBEdit11, Label_Ca1);
    descreveConta(DBEdit12, Label_Ca2);
    descreveConta(DBEdit13, Label_Cd1);
    descreveConta(DBEdit14, Label_Cd2);
    if (DBEdit_Data->isEnabled())
        SetActiveControl(DBEdit_Data);
    else
        SetActiveControl(Radio_Bruto->Checked() ? DBEdit1 : DBEdit6);
}

void TF_Recebimento_Titulo_Banco_Detalhe::FormKeyPress(QChar &key)
{
    TForm::FormKeyPress(key);
    // 0x1B is Escape. The key is cleared so that nothing else acts on it, and the dialog closes
    // through B_Sair, so unsaved changes are asked about as with a mouse click.
    if (key == QChar(0x1B)) {
        key = QChar();
        B_Sair->Click();
        return;
    }
    EnterComoTab(this, key, MemoEnter::ProximoCampo);
}

void TF_Recebimento_Titulo_Banco_Detalhe::descreveConta(TEdit *conta, TLabel *descricao)
{
    // Cleared before the lookup, so that if the lookup throws, the previous account's description
    // does not stay beside the new number.
    descricao->SetCaption(QString());
    descricao->SetCaption(recebimento::descricaoConta(conta->Text(), m_tela->localAtual()));
}

void TF_Recebimento_Titulo_Banco_Detalhe::pesquisaConta(TEdit *conta, TLabel *descricao)
{
    // The search dialog is shared between screens, so a query still open from an earlier search is
    // closed before the next one.
    F_PesquisaGlobal2->Query->Close();
    // The local company is the program's own number, never typed text.
    const QString empresa = QString::number(m_tela->localAtual().toDouble(), 'f', 0);
    // `%1` stands twice in the text and a single arg call fills both places. The 'f' format with
    // no decimals matters for large numbers: the default format would turn 1234567 into
    // 1.23457e+06.
    const QVariant escolha = F_PesquisaGlobal2->Open(
        QStringLiteral("SELECT DESCRICAO \"Descrição\", CONTA \"Conta Contábil\" FROM NOVRA_FIS.CONTA_CONTABIL\n"
                       " WHERE CODIGO_EMPRESA = %1 OR CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM NOVRA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = %1)")
            .arg(empresa),
        2, 1, 1, pgWordSearch);
    if (escolha.isNull() || !escolha.isValid())
        return;
    // Text set by the program does not make the box lose focus, so its OnExit does not run and the
    // description has to be refreshed here.
    conta->SetText(TextoDoValor(escolha));
    descreveConta(conta, descricao);
}

// Saves m_linha as it stands, so the callers run Atualiza_Valor first to bring the boxes into it.
// False means an amount lacks its account and nothing was written; a failing write leaves as an
// exception, with m_mostrada unchanged.
bool TF_Recebimento_Titulo_Banco_Detalhe::grava()
{
    const QString falta = faltaConta(m_linha.linha);
    if (!falta.isEmpty()) {
        erro(falta, nullptr);
        return false;
    }
    TWaitCursor espera;
    // Own transaction, or a savepoint of the caller's (the return's), never committed then.
    if (m_recebimento)
        alteraContasRecebimento(m_recebimento->first, m_recebimento->second, m_linha.linha, m_tela->localAtual());
    else
        alteraLinhaTrabalho(m_linha, m_tela->localAtual());
    // The saved line becomes the new basis for comparison, so mudou finds nothing more to save.
    m_mostrada = m_linha;
    return true;
}

// Compares the line last read with the one last shown or saved, so leValores has to run first for
// the answer to be current.
bool TF_Recebimento_Titulo_Banco_Detalhe::mudou() const
{
    const LinhaRecebimento &a = m_linha.linha, &b = m_mostrada.linha;
    // Amounts are compared as whole cents, because sums of doubles may differ in their last
    // digits: 0.1 + 0.2 and 0.3 are unequal as doubles, but both give 30 here.
    auto centavos = [](double v) { return qRound64(v * 100); };
    auto conta = [](const QVariant &v) { return v.isNull() ? QString() : v.toString().trimmed(); };
    // The amount computed from the others is no change of the user's.
    const bool bruto = Radio_Bruto->Checked();
    if (bruto ? centavos(a.bruto) != centavos(b.bruto) : centavos(a.liquido) != centavos(b.liquido))
        return true;
    for (const auto &[x, y] : {std::pair{a.acrescimo1, b.acrescimo1}, std::pair{a.acrescimo2, b.acrescimo2}, std::pair{a.desconto1, b.desconto1},
                               std::pair{a.desconto2, b.desconto2}})
        if (centavos(x) != centavos(y))
            return true;
    // A blank account and "0" both mean no account, so going from one to the other is no change;
    // going from "0" or blank to "15" is.
    for (const auto &[x, y] : {std::pair{a.contaCa1, b.contaCa1}, std::pair{a.contaCa2, b.contaCa2}, std::pair{a.contaCd1, b.contaCd1},
                               std::pair{a.contaCd2, b.contaCd2}})
        if (conta(x) != conta(y) && !(conta(x).isEmpty() && conta(y) == QLatin1String("0")) && !(conta(y).isEmpty() && conta(x) == QLatin1String("0")))
            return true;
    // A locked day cannot have been typed, so it is left out of the comparison; the remark counts
    // in either case.
    return (DBEdit_Data->isEnabled() && a.data != b.data) || m_linha.observacao != m_mostrada.observacao;
}

void TF_Recebimento_Titulo_Banco_Detalhe::B_GravaClick()
{
    // Takes the focus off the box being edited. The full reading that follows is still needed,
    // because leaving an account, the day or the remark does not store it in m_linha; an invalid
    // amount stops the save here.
    ClearFocus();
    Atualiza_Valor();
    if (!grava())
        return;
    // Tag 1 together with mrOk tells the caller that the line was saved with this button;
    // B_SairClick leaves 0 and mrCancel.
    Tag = 1;
    SetModalResult(mrOk);
}

void TF_Recebimento_Titulo_Banco_Detalhe::B_SairClick()
{
    ClearFocus();
    Atualiza_Valor();
    // Changes typed and not saved: saved on Yes, but the line still counts as left unsaved.
    if (!m_tela->devolucao && mudou()
        && MessageBox(QStringLiteral("Dados alterados. Deseja gravar o registro?"), QStringLiteral("Confirmação"), MB_YESNO | MB_ICONQUESTION) == IDYES
        && !grava())
        return;
    Tag = 0;
    SetModalResult(mrCancel);
}

// ---------------------------------------------------------------------------------------------

TF_Recebimento_Titulo_Banco::TF_Recebimento_Titulo_Banco(QWidget *owner, TF_Recebimento_Titulo *tela) : TFilter(owner), m_tela(tela)
{
    setObjectName(QStringLiteral("F_Recebimento_Titulo_Banco"));
    SetCaption(QStringLiteral("Recebimento Título"));
    auto *v = new QVBoxLayout(Panel_Client);
    auto *g = new QGridLayout();
    v->addLayout(g);
    auto rotulo = [&](const QString &t, int linha, int coluna) { g->addWidget(new TLabel(Panel_Client, t), linha, coluna); };
    auto label = [&](const char *nome, int linha, int coluna) {
        auto *l = nomeado(new TLabel(Panel_Client), nome);
        g->addWidget(l, linha, coluna);
        return l;
    };
    // A field with its search button on a line.
    auto campo = [&](const QString &texto, int linha, const char *nomeEdit, const char *nomeBotao, TSpeedButton *&botao) {
        rotulo(texto, linha, 0);
        auto *e = nomeado(new TEdit(Panel_Client), nomeEdit);
        g->addWidget(e, linha, 1);
        botao = nomeado(new TSpeedButton(Panel_Client, QStringLiteral("...")), nomeBotao);
        g->addWidget(botao, linha, 2);
        return e;
    };
    Edit3 = campo(QStringLiteral("Conta"), 0, "Edit3", "b_conta", b_conta);
    Label12 = label("Label12", 0, 3);
    rotulo(QStringLiteral("Banco"), 1, 0);
    Label6 = label("Label6", 1, 1);
    Label22 = label("Label22", 1, 3);
    rotulo(QStringLiteral("Agência"), 2, 0);
    Label16 = label("Label16", 2, 1);
    Label11 = label("Label11", 2, 3);
    Edit5 = campo(QStringLiteral("Histórico"), 3, "Edit5", "b_historico", b_historico);
    Label13 = label("Label13", 3, 3);
    Edit6 = campo(QStringLiteral("Espécie"), 4, "Edit6", "b_especie", b_especie);
    rotulo(QStringLiteral("Documento"), 5, 0);
    Edit7 = nomeado(new TEdit(Panel_Client), "Edit7");
    g->addWidget(Edit7, 5, 1);
    rotulo(QStringLiteral("Data"), 6, 0);
    DateEdit1 = nomeado(new TDateTimePicker(Panel_Client), "DateEdit1");
    DateEdit1->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    g->addWidget(DateEdit1, 6, 1);
    rotulo(QStringLiteral("Total"), 7, 0);
    Label9 = label("Label9", 7, 1);
    Label14 = label("Label14", 7, 3);
    g->setColumnStretch(3, 1);
    v->addWidget(new TLabel(Panel_Client, QStringLiteral("Títulos Selecionados")));
    // The list is only built here; abreLinhas opens its query when the dialog is shown.
    const GradeTitulosTrabalho titulos = MontaTitulosTrabalho(this, Panel_Client, QStringLiteral("Q_Work_Recebimento"), QStringLiteral("T.NUMERO_TITULO"),
                                                              QStringLiteral("Bruto"), 160);
    Q_Work_Recebimento = titulos.query;
    DS_Work_Recebimento = titulos.fonte;
    DBGrid1 = titulos.grade;
    v->addWidget(DBGrid1, 1);
    auto *botoes = new QHBoxLayout();
    v->addLayout(botoes);
    b_modifica = nomeado(new TSpeedButton(Panel_Client, QStringLiteral("Modifica")), "b_modifica");
    b_exclui = nomeado(new TSpeedButton(Panel_Client, QStringLiteral("Exclui")), "b_exclui");
    botoes->addWidget(b_modifica);
    botoes->addWidget(b_exclui);
    botoes->addStretch(1);
    auto *menu = new TPopupMenu(this);
    // Return is a menu shortcut for the whole dialog, so it is limited to the moments when the
    // grid has the focus; otherwise Enter in a field would open the line editor.
    menu->Add(QStringLiteral("&Modifica"), QStringLiteral("Return"))->OnClick = [this](QObject *) {
        if (DBGrid1->hasFocus())
            b_modificaClick();
    };
    // The shortcut obeys the button's state, since FormShow disables deletion when `operacao` is
    // not "N".
    menu->Add(QStringLiteral("&Exclui"), QStringLiteral("Ctrl+Del"))->OnClick = [this](QObject *) {
        if (b_exclui->isEnabled())
            b_excluiClick();
    };

    // A refusal keeps the focus on its field.
    Edit3->OnExit = [this](QObject *) {
        if (!Edit3Exit())
            Abort();
    };
    Edit5->OnExit = [this](QObject *) {
        if (!Edit5Exit(true))
            Abort();
    };
    Edit7->OnExit = [this](QObject *) {
        if (!Edit7Exit())
            Abort();
    };
    b_conta->OnClick = [this](QObject *) {
        F_PesquisaGlobal2->Query->Close();
        // m_tela->Edit3 is the calling screen's box with the settlement kind, not this dialog's
        // account box of the same name. Converting it to a number first means that a blank or a
        // text such as "abc" enters the SQL as 0.
        const QString tipo = QString::number(m_tela->Edit3->Text().trimmed().toDouble(), 'f', 0);
        const QVariant escolha = F_PesquisaGlobal2->Open(
            QStringLiteral("SELECT C.NUMERO_CONTA \"Conta\", C.NOME \"Nome\", A.NOME \"Agência\" FROM NOVRA_FIN.CONTA_CORRENTE C\n"
                           "  JOIN NOVRA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA\n"
                           " WHERE C.ATIVA = 'S' AND novra_fin.pkg_tipo_baixa.permissao_conta_corrente(%1, C.SEQUENCIAL_CONTA_CORRENTE) = 1%2")
                .arg(tipo, condicaoContaEmpresaLocal(m_tela->localAtual())),
            1, 2, 1, pgWordSearch);
        if (escolha.isNull() || !escolha.isValid())
            return;
        Edit3->SetText(TextoDoValor(escolha));
        // The handler on exit does not run for text set by the program, so the check that stores
        // the key and fills the bank labels is called directly. Its result is not needed: a
        // refusal has already shown its message and cleared the key.
        Edit3Exit();
    };
    b_historico->OnClick = [this](QObject *) {
        F_PesquisaGlobal2->Query->Close();
        const QVariant escolha = F_PesquisaGlobal2->Open(
            QStringLiteral("SELECT DESCRICAO \"Descrição\", CODIGO_HISTORICO_BANCARIO \"Código\" FROM NOVRA_FIN.HISTORICO_BANCARIO"), 2, 1, 1, pgWordSearch);
        if (escolha.isNull() || !escolha.isValid())
            return;
        Edit5->SetText(TextoDoValor(escolha));
        Edit5Exit(true);
    };
    b_especie->OnClick = [this](QObject *) {
        F_PesquisaGlobal2->Query->Close();
        const QVariant escolha = F_PesquisaGlobal2->Open(
            QStringLiteral("SELECT CODIGO_ESPECIE_MOVIMENTO \"Espécie\", TIPO \"Tipo\" FROM NOVRA_FIN.ESPECIE_MOVIMENTO WHERE TIPO = 'C'"), 1, 1, 1, pgSingle);
        if (escolha.isNull() || !escolha.isValid())
            return;
        Edit6->SetText(TextoDoValor(escolha));
    };
    b_modifica->OnClick = [this](QObject *) { b_modificaClick(); };
    b_exclui->OnClick = [this](QObject *) { b_excluiClick(); };
    DBGrid1->OnDblClick = [this](QObject *) { b_modificaClick(); };
}

// Closing first makes the query run again, so that changes just made to the work rows show up.
void TF_Recebimento_Titulo_Banco::abreLinhas()
{
    Q_Work_Recebimento->Close();
    Q_Work_Recebimento->Open();
}

void TF_Recebimento_Titulo_Banco::somaTotal()
{
    // SUM over no rows is NULL, so NVL makes the total 0 once the last title has been excluded.
    auto q = consulta(QStringLiteral("SELECT NVL(SUM(VALOR_LIQUIDO), 0) FROM NOVRA_FIN.WORK_RECEBIMENTO"));
    q->Open();
    Label9->SetCaption(FormatFloat(QStringLiteral("#,###,###,##0.00"), q->Fields(0)->AsFloat()));
}

void TF_Recebimento_Titulo_Banco::FormShow()
{
    TFilter::FormShow();
    abreLinhas();
    // Drawn once per showing and kept: the same key is displayed as the document and later passed
    // to gravaDeposito, so that document and movement carry one number.
    seq_movimento_bancario = movimentoSequencial();
    if (!seq_movimento_bancario.isNull())
        Edit7->SetText(QString::number(seq_movimento_bancario.toDouble(), 'f', 0));
    const bool novo = operacao == QLatin1String("N");
    for (QWidget *w : std::initializer_list<QWidget *>{Edit3, Edit6, DateEdit1, b_especie, b_exclui})
        w->setEnabled(novo);
    // The kind's defaults: its account and history, each changeable or not.
    auto q = consulta(QStringLiteral("SELECT C.NUMERO_CONTA, T.PERMITE_ALTERAR_CONTA, T.CODIGO_HISTORICO_BANCARIO, T.PERMITE_ALTERAR_HISTORICO\n"
                                     "  FROM NOVRA_FIN.TIPO_BAIXA T LEFT JOIN NOVRA_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE = T.SEQUENCIAL_CONTA_CORRENTE\n"
                                     " WHERE T.CODIGO_TIPO_BAIXA = :TIPO"),
                      {{QStringLiteral("TIPO"), m_tela->Edit3->Text().trimmed().toDouble()}});
    q->Open();
    // A kind that is not found restricts nothing: account and history both stay changeable, and
    // the boxes keep their text.
    const bool alteraConta = q->IsEmpty() || q->FieldByName(QStringLiteral("PERMITE_ALTERAR_CONTA"))->AsFloat() != 0;
    const bool alteraHistorico = q->IsEmpty() || q->FieldByName(QStringLiteral("PERMITE_ALTERAR_HISTORICO"))->AsFloat() != 0;
    if (!q->IsEmpty()) {
        Edit3->SetText(q->FieldByName(QStringLiteral("NUMERO_CONTA"))->AsString());
        Edit5->SetText(q->FieldByName(QStringLiteral("CODIGO_HISTORICO_BANCARIO"))->AsString());
    }
    Edit3->setReadOnly(!alteraConta);
    Edit3->setStyleSheet(alteraConta ? QStringLiteral("background: white;") : QStringLiteral("background: #d4d0c8;"));
    b_conta->setEnabled(novo && alteraConta);
    // Runs without a message, as a kind may have no default history and the clerk has typed
    // nothing yet. It has to follow the loop above, because it narrows the state of b_especie by
    // the history's own rule.
    Edit5Exit(false);
    Edit5->setReadOnly(!alteraHistorico);
    b_historico->setEnabled(alteraHistorico);
    if (!Edit3->Text().trimmed().isEmpty()) {
        // Tested quietly first, because Edit3Exit reports a refused account with a message box. A
        // default account that is not accepted therefore raises no error on opening; it is
        // reported when the field is left or on OK.
        const QVariant conta = contaDeposito(Edit3->Text(), m_tela->Edit3->Text().trimmed().toDouble(), m_tela->localAtual());
        if (!conta.isNull())
            Edit3Exit();
    }
}

// The one place that sets seq_conta, the key used by the document check and the deposit. It turns
// the typed number into a key valid for this kind and company, and shows the account's bank and
// branch.
bool TF_Recebimento_Titulo_Banco::Edit3Exit()
{
    const QVariant conta = contaDeposito(Edit3->Text(), m_tela->Edit3->Text().trimmed().toDouble(), m_tela->localAtual());
    if (conta.isNull()) {
        // Labels and key are cleared before the message, so that after a refusal neither the names
        // nor the key of the previously accepted account remain in use.
        for (TLabel *l : {Label12, Label6, Label22, Label16, Label11})
            l->SetCaption(QString());
        seq_conta = QVariant();
        erro(mensagemContaInvalida(), Edit3);
        return false;
    }
    seq_conta = conta;
    auto q = consulta(QStringLiteral("SELECT C.NOME, A.CODIGO_BANCO, B.NOME NOME_BANCO, A.CODIGO_AGENCIA, A.NOME NOME_AGENCIA\n"
                                     "  FROM NOVRA_FIN.CONTA_CORRENTE C JOIN NOVRA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA\n"
                                     "  JOIN NOVRA_FIN.BANCO B ON B.CODIGO_BANCO = A.CODIGO_BANCO WHERE C.SEQUENCIAL_CONTA_CORRENTE = :CONTA"),
                      {{QStringLiteral("CONTA"), conta}});
    q->Open();
    Label12->SetCaption(q->FieldByName(QStringLiteral("NOME"))->AsString());
    Label6->SetCaption(q->FieldByName(QStringLiteral("CODIGO_BANCO"))->AsString());
    Label22->SetCaption(q->FieldByName(QStringLiteral("NOME_BANCO"))->AsString());
    Label16->SetCaption(q->FieldByName(QStringLiteral("CODIGO_AGENCIA"))->AsString());
    Label11->SetCaption(q->FieldByName(QStringLiteral("NOME_AGENCIA"))->AsString());
    return true;
}

// Looks up the history and lets it govern the species: its default, and whether that may be
// changed. `mensagem` false gives the same result without the error box.
bool TF_Recebimento_Titulo_Banco::Edit5Exit(bool mensagem)
{
    const QString codigo = Edit5->Text().trimmed();
    bool numero = false;
    const double valor = codigo.toDouble(&numero);
    std::unique_ptr<TQuery> q;
    // The query runs only for a number. Blank text or "12a" leaves `q` empty and is handled below
    // like a code that does not exist.
    if (numero) {
        q = consulta(QStringLiteral("SELECT DESCRICAO, CODIGO_ESPECIE_MOVIMENTO, PERMITE_ALTERAR_ESPECIE FROM NOVRA_FIN.HISTORICO_BANCARIO "
                                    "WHERE CODIGO_HISTORICO_BANCARIO = :CODIGO"),
                     {{QStringLiteral("CODIGO"), valor}});
        q->Open();
    }
    if (!q || q->IsEmpty()) {
        Label13->SetCaption(QStringLiteral("-"));
        if (mensagem)
            erro(QStringLiteral("Histórico Inexistente !"), Edit5);
        return false;
    }
    Label13->SetCaption(q->FieldByName(QStringLiteral("DESCRICAO"))->AsString());
    // The species is replaced on each successful lookup, so one typed by hand lasts only until the
    // history field is left again.
    Edit6->SetText(q->FieldByName(QStringLiteral("CODIGO_ESPECIE_MOVIMENTO"))->AsString());
    const bool altera = q->FieldByName(QStringLiteral("PERMITE_ALTERAR_ESPECIE"))->AsFloat() != 0;
    Edit6->setReadOnly(!altera);
    Edit6->setStyleSheet(altera ? QStringLiteral("background: white;") : QStringLiteral("background: #d4d0c8;"));
    b_especie->setEnabled(altera && operacao == QLatin1String("N"));
    return true;
}

bool TF_Recebimento_Titulo_Banco::Edit7Exit()
{
    // Without an accepted account there is nothing to compare the document with, so it passes.
    // That is why B_OKClick runs Edit3Exit first: by then seq_conta is set and the document is
    // really checked.
    if (seq_conta.isNull() || !documentoRepetido(seq_conta, Edit7->Text(), Edit6->Text()))
        return true;
    erro(mensagemDocumentoRepetido(), Edit7);
    return false;
}

void TF_Recebimento_Titulo_Banco::b_modificaClick()
{
    if (!Q_Work_Recebimento->Active() || Q_Work_Recebimento->IsEmpty())
        return;
    auto *detalhe = CreateForm<TF_Recebimento_Titulo_Banco_Detalhe>(this, m_tela);
    // The `false` keeps the line's day locked; the deposit's day is entered in DateEdit1.
    detalhe->AbreLinha(Q_Work_Recebimento->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->Value(), false);
    detalhe->ShowModal();
    delete detalhe;
    // Requeried whatever the modal result, because the line editor may have saved the row even
    // when it closes with mrCancel.
    abreLinhas();
    somaTotal();
}

void TF_Recebimento_Titulo_Banco::b_excluiClick()
{
    if (!Q_Work_Recebimento->Active() || Q_Work_Recebimento->IsEmpty())
        return;
    if (MessageBox(QStringLiteral("Deseja excluir registro?"), QStringLiteral("Confirmação"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // Takes the title off the list of this settlement by deleting its work row; the title's own
    // record is not touched. The key is read from the grid's current row, so the reload has to
    // wait until the deletion is done.
    consulta(QStringLiteral("DELETE FROM NOVRA_FIN.WORK_RECEBIMENTO WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"),
             {{QStringLiteral("TITULO"), Q_Work_Recebimento->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->Value()}})
        ->ExecSQL();
    abreLinhas();
    somaTotal();
}

void TF_Recebimento_Titulo_Banco::B_OKClick(QObject *)
{
    ClearFocus();
    // Both checks are repeated here because the account or document may have been filled in
    // without the field ever being left. The first failure stops the second check, and its message
    // is already on the screen.
    if (!Edit3Exit() || !Edit7Exit())
        return;
    Deposito d;
    d.conta = seq_conta;
    d.data = DateEdit1->Date();
    // A blank history has to become null: converted directly it would be 0, and faltaDados could
    // not tell it from an entered code.
    d.historico = Edit5->Text().trimmed().isEmpty() ? QVariant() : QVariant(Edit5->Text().trimmed().toDouble());
    d.especie = Edit6->Text();
    d.documento = Edit7->Text();
    d.movimento = seq_movimento_bancario;
    // The movement takes its company from this title.
    d.ultimoTitulo = m_tela->titulo_final_baixa;
    const QString falta = faltaDados(d);
    if (!falta.isEmpty()) {
        erro(falta, nullptr);
        return;
    }
    {
        TWaitCursor espera;
        // One unit of work: a savepoint of the caller's transaction when one is open.
        gravaDeposito(d);
    }
    // Reached only when gravaDeposito did not throw; after an exception the dialog stays open with
    // its data. The calling screen is refreshed before this dialog closes.
    m_tela->Reativa_Sql();
    SetModalResult(mrOk);
}

// Writes no deposit, but does not bring back work rows already changed or excluded from this
// dialog.
void TF_Recebimento_Titulo_Banco::B_CancelaClick(QObject *) { SetModalResult(mrCancel); }
