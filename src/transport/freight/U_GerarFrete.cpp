/*
 * Gathers the notes marked in the billing screens and has the database procedure gerar_frete
 * create the freight bills for them. NotasFreteSelecionadas takes a snapshot of the load list and
 * marked notes; TF_GerarFrete copies it into entrada in FormShow and works from that copy until it
 * closes. The company parameter CALCULA_FRETE_AUTOMATICO picks between two modes: one where the
 * user enters price, weight and carrier, and one where they are computed from the orders. Numbers
 * are handed to SQL through NOVRA.CLAUSULA_IN, with key 0 for the orders staged on opening and key
 * 1 for the notes staged just before generating. FormShow must therefore run before GerarFrete,
 * whose procedure call is committed or rolled back as one unit.
 */
#include "transport/freight/U_GerarFrete.h"

#include "billing/U_Faturamento.h"
#include "billing/U_nota_faturada.h"
#include "framework/LimiteMemo.h"
#include "framework/U_PesquisaGlobal.h"
#include "framework/U_PesquisaGlobal2.h"
#include "module/DataModule_Library.h"
#include "db/DatabaseError.h"
#include "module/U_NOVRA.h"
#include "transport/freight/U_Fretes_CTRC.h"
#include "vcl/Dialogs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <memory>

// Points at the open form, or is null when there is none: AbreGerarFrete sets it and the
// destructor resets it.
TF_GerarFrete *F_GerarFrete = nullptr;

// Builds the snapshot in two independent parts: the load list comes from F_Faturamento, the
// company and notes from F_Nota_Faturada. If a form is missing, or its query is closed or empty,
// its part keeps the defaults of TNotasFrete, so callers can get a load list without notes, or
// notes without a load list.
TNotasFrete NotasFreteSelecionadas()
{
    TNotasFrete e;
    // The pointer is tested first, then Active, then IsEmpty, so that fields are read only from an
    // open query that has a row.
    if (F_Faturamento && F_Faturamento->Q_Romaneio->Active() && !F_Faturamento->Q_Romaneio->IsEmpty()) {
        e.romaneio = F_Faturamento->Q_Romaneio->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsFloat();
        e.frete = F_Faturamento->Q_Romaneio->FieldByName(QStringLiteral("FRETE"))->AsString();
    }
    if (!F_Nota_Faturada)
        return e;
    TQuery *q = F_Nota_Faturada->Q_Nota_Fiscal;
    if (!q->Active() || q->IsEmpty())
        return e;
    // The company is taken from the row the cursor is on, not from each marked row, so one company
    // stands for the whole selection.
    e.empresa = q->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat();
    // Read without moving the cursor, which would reset the grid's selection.
    const int nota = q->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Index();
    // Both column positions are looked up once here because rowValue addresses a field by index,
    // not by name.
    const int pedido = q->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Index();
    for (TBookmark b : TF_Nota_Faturada::SelecaoNaOrdem(F_Nota_Faturada->DBGrid1, q)) {
        // A bookmark that no longer maps to a row gives a negative number and is skipped, so
        // rowValue gets no negative row.
        const int l = q->bookmarkRow(b);
        if (l >= 0)
            e.notas.push_back({q->rowValue(l, nota).toDouble(), q->rowValue(l, pedido).toDouble()});
    }
    return e;
}

// ---------------------------------------------------------------------------------------------

TF_Nota_Faturada_CTRC::TF_Nota_Faturada_CTRC(QWidget *owner) : TFilter5(owner)
{
    setObjectName(QStringLiteral("F_Nota_Faturada_CTRC"));
    SetCaption(QStringLiteral("Opções"));
    auto *corpo = new QVBoxLayout(Panel_Client);
    rgOpcao = new TRadioGroup(Panel_Client);
    rgOpcao->setObjectName(QStringLiteral("rgOpcao"));
    // SpeedButton2Click tests the position in this list, where 0 edits and 1 generates, so
    // reordering the captions means changing that test too.
    rgOpcao->SetItems({QStringLiteral("Editar CTRC"), QStringLiteral("Gerar CTRC")});
    rgOpcao->SetItemIndex(0);
    corpo->addWidget(rgOpcao);
    resize(260, 150);
}

// The inherited handler runs first, and the choice is acted on only if it returns normally. Choice
// 1 opens the generation form, which takes its own snapshot in FormShow; any other choice opens
// the existing bills for the current load list and needs only its number.
void TF_Nota_Faturada_CTRC::SpeedButton2Click(QObject *sender)
{
    TFilter5::SpeedButton2Click(sender);
    if (rgOpcao->ItemIndex() == 1)
        AbreGerarFrete(this);
    else
        AbreFretesCTRC(this, NotasFreteSelecionadas().romaneio);
}

// ---------------------------------------------------------------------------------------------

namespace {

// Writes a numeric code as plain digits for SQL text and edit fields. The default format of
// QString::number keeps six significant digits, so 1234567 would come out as 1.23457e+06; with 'f'
// and 0 decimals it stays 1234567.
QString codigo(double v) { return QString::number(v, 'f', 0); }

}  // namespace

// Builds both composition groups in one layout and wires the events, but loads no data. Which
// group is visible is decided in FormShow, once the company's mode is known.
TF_GerarFrete::TF_GerarFrete(QWidget *owner) : TF_Single_Form(owner)
{
    setObjectName(QStringLiteral("F_GerarFrete"));
    SetCaption(QStringLiteral("Gerar Frete"));
    // Makes a numeric field. The decimals follow the content: 0 for codes, 2 for the value per
    // tonne, 3 for weights and quantities.
    auto numero = [this](QWidget *pai, const QString &nome, int decimais) {
        auto *e = new TNumEdit(pai);
        e->setObjectName(nome);
        e->SetDecimals(decimais);
        e->setMaximumWidth(120);
        return e;
    };
    auto busca = [](QWidget *pai, const QString &nome) {
        auto *b = new TSpeedButton(pai, QStringLiteral("..."));
        b->setObjectName(nome);
        return b;
    };
    auto *corpo = new QVBoxLayout(Panel_Client);
    auto *remetente = new TGroupBox(Panel_Client, QStringLiteral("Remetente"));
    auto *lr = new QHBoxLayout(remetente);
    lr->addWidget(new TLabel(remetente, QStringLiteral("Entidade")));
    edtEntidade = numero(remetente, QStringLiteral("edtEntidade"), 0);
    b_Entidade = busca(remetente, QStringLiteral("b_Entidade"));
    lblNomeEntidade = new TLabel(remetente);
    lblNomeEntidade->setObjectName(QStringLiteral("lblNomeEntidade"));
    lblUF = new TLabel(remetente);
    lblUF->setObjectName(QStringLiteral("lblUF"));
    lr->addWidget(edtEntidade);
    lr->addWidget(b_Entidade);
    lr->addWidget(lblNomeEntidade, 1);
    lr->addWidget(new TLabel(remetente, QStringLiteral("UF")));
    lr->addWidget(lblUF);
    corpo->addWidget(remetente);

    gbComposicao = new TGroupBox(Panel_Client, QStringLiteral("Composição do Frete"));
    gbComposicao->setObjectName(QStringLiteral("gbComposicao"));
    auto *g = new QGridLayout(gbComposicao);
    rgPagador = new TRadioGroup(gbComposicao);
    rgPagador->setObjectName(QStringLiteral("rgPagador"));
    // GerarFrete sends the position in this list as quem_paga, 0 for Pago and 1 for A Pagar, so
    // the order is part of the call to the procedure.
    rgPagador->SetItems({QStringLiteral("Pago"), QStringLiteral("A Pagar")});
    g->addWidget(rgPagador, 0, 0, 1, 4);
    g->addWidget(new TLabel(gbComposicao, QStringLiteral("Preço Frete")), 1, 0);
    edtPrecoFrete = numero(gbComposicao, QStringLiteral("edtPrecoFrete"), 0);
    b_PrecoFrete = busca(gbComposicao, QStringLiteral("b_PrecoFrete"));
    lblPrecoFrete = new TLabel(gbComposicao);
    lblPrecoFrete->setObjectName(QStringLiteral("lblPrecoFrete"));
    lblTipoFrete = new TLabel(gbComposicao);
    lblTipoFrete->setObjectName(QStringLiteral("lblTipoFrete"));
    auto *lp = new QHBoxLayout;
    lp->addWidget(edtPrecoFrete);
    lp->addWidget(b_PrecoFrete);
    lp->addWidget(lblPrecoFrete, 1);
    lp->addWidget(new TLabel(gbComposicao, QStringLiteral("Tipo Frete")));
    lp->addWidget(lblTipoFrete);
    g->addLayout(lp, 1, 1, 1, 3);
    g->addWidget(new TLabel(gbComposicao, QStringLiteral("Valor / Tonelada")), 2, 0);
    edtValorTonelada = numero(gbComposicao, QStringLiteral("edtValorTonelada"), 2);
    g->addWidget(edtValorTonelada, 2, 1);
    g->addWidget(new TLabel(gbComposicao, QStringLiteral("Natureza Carga")), 3, 0);
    edtNatureza = numero(gbComposicao, QStringLiteral("edtNatureza"), 0);
    b_Natureza = busca(gbComposicao, QStringLiteral("b_Natureza"));
    lblNatureza = new TLabel(gbComposicao);
    lblNatureza->setObjectName(QStringLiteral("lblNatureza"));
    auto *ln = new QHBoxLayout;
    ln->addWidget(edtNatureza);
    ln->addWidget(b_Natureza);
    ln->addWidget(lblNatureza, 1);
    g->addLayout(ln, 3, 1, 1, 3);
    g->addWidget(new TLabel(gbComposicao, QStringLiteral("Peso Notas")), 4, 0);
    edtPesoNotas = numero(gbComposicao, QStringLiteral("edtPesoNotas"), 3);
    // Filled by FormShow and sent as peso_nota. The user adjusts the weight in edtConsiderarPeso
    // instead, which starts with the same value and travels as a separate parameter, so the
    // procedure receives both figures.
    edtPesoNotas->setReadOnly(true);
    g->addWidget(edtPesoNotas, 4, 1);
    g->addWidget(new TLabel(gbComposicao, QStringLiteral("Qtde Itens")), 4, 2);
    edtQtdeItens = numero(gbComposicao, QStringLiteral("edtQtdeItens"), 3);
    // Shown for information only: GerarFrete does not send the quantity.
    edtQtdeItens->setReadOnly(true);
    g->addWidget(edtQtdeItens, 4, 3);
    g->addWidget(new TLabel(gbComposicao, QStringLiteral("Considerar Peso")), 5, 0);
    edtConsiderarPeso = numero(gbComposicao, QStringLiteral("edtConsiderarPeso"), 3);
    g->addWidget(edtConsiderarPeso, 5, 1);
    g->addWidget(new TLabel(gbComposicao, QStringLiteral("Transportadora")), 6, 0);
    // A text field, unlike the other code fields, so its content may be blank or not a number.
    // TransportadoraExit and GerarFrete each convert it and deal with a failed conversion
    // themselves.
    edtTransportadora = new TEdit(gbComposicao);
    edtTransportadora->setObjectName(QStringLiteral("edtTransportadora"));
    edtTransportadora->setMaximumWidth(120);
    b_Transportadora = busca(gbComposicao, QStringLiteral("b_Transportadora"));
    lblTransportadora = new TLabel(gbComposicao);
    lblTransportadora->setObjectName(QStringLiteral("lblTransportadora"));
    auto *lt = new QHBoxLayout;
    lt->addWidget(edtTransportadora);
    lt->addWidget(b_Transportadora);
    lt->addWidget(lblTransportadora, 1);
    g->addLayout(lt, 6, 1, 1, 3);
    corpo->addWidget(gbComposicao);

    // Counterpart of gbComposicao for automatic mode. It asks only for what the orders cannot
    // supply, and has its own cargo nature field because the one in the other group is hidden
    // then.
    gbComposicaoAutomatica = new TGroupBox(Panel_Client, QStringLiteral("Composição do Frete"));
    gbComposicaoAutomatica->setObjectName(QStringLiteral("gbComposicaoAutomatica"));
    auto *ga = new QGridLayout(gbComposicaoAutomatica);
    rgTipoFrete = new TRadioGroup(gbComposicaoAutomatica, QStringLiteral("Tipo Frete"));
    rgTipoFrete->setObjectName(QStringLiteral("rgTipoFrete"));
    // The order must match the TIPO_FRETE codes 1 CARNE, 2 FARINHA and 3 SEBO used in
    // PrecoFreteExit and PesquisaPrecoFrete, because GerarFrete sends the position plus one:
    // Farinha sits at position 1 and goes out as 2.
    rgTipoFrete->SetItems({QStringLiteral("Carne"), QStringLiteral("Farinha"), QStringLiteral("Sebo")});
    ga->addWidget(rgTipoFrete, 0, 0, 1, 4);
    ga->addWidget(new TLabel(gbComposicaoAutomatica, QStringLiteral("Natureza Carga")), 1, 0);
    edtNatureza2 = numero(gbComposicaoAutomatica, QStringLiteral("edtNatureza2"), 0);
    b_Natureza2 = busca(gbComposicaoAutomatica, QStringLiteral("b_Natureza2"));
    lblNatureza2 = new TLabel(gbComposicaoAutomatica);
    lblNatureza2->setObjectName(QStringLiteral("lblNatureza2"));
    ga->addWidget(edtNatureza2, 1, 1);
    ga->addWidget(b_Natureza2, 1, 2);
    ga->addWidget(lblNatureza2, 1, 3);
    corpo->addWidget(gbComposicaoAutomatica);

    corpo->addWidget(new TLabel(Panel_Client, QStringLiteral("Observações")));
    memoObservacao = new TMemo(Panel_Client);
    memoObservacao->setObjectName(QStringLiteral("memoObservacao"));
    memoObservacao->setMaximumHeight(70);
    LimitaMemo(memoObservacao, 200);
    corpo->addWidget(memoObservacao);
    auto *botoes = new QHBoxLayout;
    b_ObservacaoPadrao = new TButton(Panel_Client, QStringLiteral("Insere Observação Padrão (F8)"));
    b_ObservacaoPadrao->setObjectName(QStringLiteral("b_ObservacaoPadrao"));
    b_ObservacaoTransporte = new TButton(Panel_Client, QStringLiteral("Insere Observação de Transporte"));
    b_ObservacaoTransporte->setObjectName(QStringLiteral("b_ObservacaoTransporte"));
    b_GerarFrete = new TButton(Panel_Client, QStringLiteral("Gerar Frete"));
    b_GerarFrete->setObjectName(QStringLiteral("b_GerarFrete"));
    botoes->addWidget(b_ObservacaoPadrao);
    botoes->addWidget(b_ObservacaoTransporte);
    botoes->addStretch(1);
    botoes->addWidget(b_GerarFrete);
    corpo->addLayout(botoes);

    // The exit handlers turn a typed code into its description. Code that fills a field itself,
    // such as the searches and FormShow, calls the same methods directly, so the labels follow
    // without the user having to leave the field.
    edtEntidade->OnExit = [this](QObject *) { EntidadeExit(); };
    edtPrecoFrete->OnExit = [this](QObject *) { PrecoFreteExit(); };
    edtNatureza->OnExit = [this](QObject *) { NaturezaExit(edtNatureza, lblNatureza); };
    edtNatureza2->OnExit = [this](QObject *) { NaturezaExit(edtNatureza2, lblNatureza2); };
    edtTransportadora->OnExit = [this](QObject *) { TransportadoraExit(); };
    b_Entidade->OnClick = [this](QObject *) { PesquisaEntidade(); };
    b_PrecoFrete->OnClick = [this](QObject *) { PesquisaPrecoFrete(); };
    b_Natureza->OnClick = [this](QObject *) { PesquisaNatureza(edtNatureza, lblNatureza); };
    b_Natureza2->OnClick = [this](QObject *) { PesquisaNatureza(edtNatureza2, lblNatureza2); };
    b_Transportadora->OnClick = [this](QObject *) { PesquisaTransportadora(); };
    b_ObservacaoPadrao->OnClick = [this](QObject *) { ObservacaoPadrao(); };
    b_ObservacaoTransporte->OnClick = [this](QObject *) { ObservacaoTransporte(); };
    b_GerarFrete->OnClick = [this](QObject *) { GerarFrete(); };
    resize(620, 560);
}

// Undoes what opening the form set up: the global pointer and the orders staged under key 0.
TF_GerarFrete::~TF_GerarFrete()
{
    // The pointer is cleared only if it still refers to this form, so destroying one instance
    // cannot drop the reference to another.
    if (F_GerarFrete == this)
        F_GerarFrete = nullptr;
    // The orders handed over on opening do not outlive the form.
    if (calcula_frete_automatico != 0) {
        // A destructor must not let an exception out, since that would end the program. A failed
        // cleanup is tolerable because FormShow clears key 0 again before it stages new orders.
        try {
            LimpaClausulaIn(0);
        } catch (...) {
        }
    }
}

// Adds two shortcuts after the inherited handling: F3 presses the search button belonging to the
// focused field, and F8 in the notes inserts the standard text. Setting key to 0 marks it as
// consumed.
void TF_GerarFrete::FormKeyDown(int &key, Qt::KeyboardModifiers shift)
{
    TF_Single_Form::FormKeyDown(key, shift);
    // The focus is read once, before any search opens. A search may move the focus, and comparing
    // against the saved widget ensures that one key press triggers at most one button.
    QWidget *foco = focusWidget();
    if (key == VK_F3) {
        const std::pair<QWidget *, TSpeedButton *> campos[] = {{edtEntidade, b_Entidade}, {edtPrecoFrete, b_PrecoFrete}, {edtNatureza, b_Natureza},
                                                               {edtNatureza2, b_Natureza2}, {edtTransportadora, b_Transportadora}};
        // The button's enabled state is checked so that F3 respects the lock FormShow puts on the
        // sender; without the check the key would still try to open that search.
        for (const auto &[campo, b] : campos)
            if (foco == campo && b->isEnabled()) {
                b->Click();
                key = 0;
            }
    } else if (key == 119 && foco == memoObservacao) {  // F8
        ObservacaoPadrao();
        key = 0;
    }
}

// Takes the snapshot, finds the mode, totals the notes and fills the fields, in that order, since
// each step uses the one before. The payer and the sender are preset last, in the same way for
// both modes.
void TF_GerarFrete::FormShow()
{
    TF_Single_Form::FormShow();
    TWaitCursor espera;
    entrada = NotasFreteSelecionadas();
    const QVariant automatico = BuscaValor(QStringLiteral("NOVRA_VEN.PARAMETROS"), QStringLiteral("CALCULA_FRETE_AUTOMATICO"), QStringLiteral("CODIGO_EMPRESA"),
                                           QString(), entrada.empresa);
    // Any value other than 0 means automatic mode. A null parameter converts to 0 and so selects
    // manual mode.
    calcula_frete_automatico = automatico.toInt();
    rgTipoFrete->SetItemIndex(0);
    // Totals one note per run. An aggregate without GROUP BY returns exactly one row, and NVL
    // turns a null sum into 0, so a note with no items, or one in situation C or R, adds 0 instead
    // of needing an empty check. The NVL on SITUACAO matters too: a null compared with NOT IN is
    // not true, and such notes would drop out of the total.
    auto totais = NovaConsulta(QStringLiteral(
        "SELECT /*PRG #6631*/ NVL(SUM(I.PESO), 0) PESO_NOTA, NVL(SUM(I.QUANTIDADE), 0) QTDE_ITENS\n"
        "  FROM NOVRA_VEN.ITEM_SAIDA_PRODUTO I JOIN NOVRA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA\n"
        " WHERE I.SEQUENCIAL_NOTA_SAIDA = :NOTA AND NVL(N.SITUACAO, ' ') NOT IN ('C', 'R')"));
    double peso = 0, itens = 0;
    // Key 0 is emptied before the loop fills it, so orders left by an earlier opening cannot enter
    // the weight query below.
    if (calcula_frete_automatico != 0)
        LimpaClausulaIn(0);
    // The quantity is needed in both modes. The weight summed here is used only in manual mode, as
    // automatic mode takes its weight from the orders.
    for (const TNotasFrete::Nota &n : entrada.notas) {
        totais->Close();
        totais->ParamByName(QStringLiteral("NOTA"))->SetAsFloat(n.sequencial);
        totais->Open();
        itens += totais->FieldByName(QStringLiteral("QTDE_ITENS"))->AsFloat();
        peso += totais->FieldByName(QStringLiteral("PESO_NOTA"))->AsFloat();
        // Two notes of the same order stage the same number twice, which does not double the
        // weight: the query tests membership with IN and does not join to the staged rows.
        if (calcula_frete_automatico != 0)
            InsereClausulaIn(0, n.pedido);
    }
    edtQtdeItens->SetValue(itens);
    if (calcula_frete_automatico != 0) {
        // Computes gross weight and freight of the staged orders from two disjoint sets: items
        // with lots, one row per lot, and items without any. Tare is 0 for class CCO, else the
        // lot's nonzero TARA_TOTAL, else packaging: 0.05 x 20 + 1.2 + 0.3 = 2.5, so a 25 lot
        // weighs 27.5. Without lots, packaging is multiplied by QUANTIDADE_FATURAR: 100 with 4
        // packages gives 110. UNION ALL keeps identical rows, such as two lots of equal weight.
        // VALOR_FRETE repeats on each row of an order, hence MAX per order before the outer SUM:
        // 300 over three rows counts as 300, not 900.
        auto q = NovaConsulta(QStringLiteral(
            "SELECT /*PRG #6631*/ COUNT(*) QUANTIDADE_PEDIDO, NVL(SUM(Y.PESO_BRUTO), 0) PESO_BRUTO_TOTAL, NVL(SUM(Y.VALOR_FRETE), 0) VALOR_FRETE_TOTAL,\n"
            "       MAX(Y.SEQUENCIAL_TRANSPORTADORA) SEQUENCIAL_TRANSPORTADORA\n"
            "  FROM (SELECT X.SEQUENCIAL_PEDIDO, MAX(X.SEQUENCIAL_TRANSPORTADORA) SEQUENCIAL_TRANSPORTADORA, MAX(X.NUMERO_PEDIDO) NUMERO_PEDIDO,\n"
            "               MAX(NVL(X.VALOR_FRETE, 0)) VALOR_FRETE, SUM(X.PESO_BRUTO) PESO_BRUTO\n"
            "          FROM (SELECT R.SEQUENCIAL_TRANSPORTADORA, P.SEQUENCIAL_PEDIDO, P.NUMERO_PEDIDO, C.RAZAO_SOCIAL, C.CIDADE, C.UF, P.VALOR_FRETE,\n"
            "                       NVL(L.PESO, 0) + CASE WHEN PR.TIPO_CLASSIFICACAO = 'CCO' THEN 0\n"
            "                                             WHEN NVL(LE.TARA_TOTAL, 0) <> 0 THEN LE.TARA_TOTAL\n"
            "                                             ELSE NVL(PR.EMBALAGEM_INDIVIDUAL, 0) * NVL(PR.QUANTIDADE_EMBALAGEM, 0) + NVL(E.PESO, 0)\n"
            "                                                  + NVL(PR.TARA_PRODUCAO, 0) END PESO_BRUTO\n"
            "                  FROM NOVRA_VEN.ROMANEIO R\n"
            "                  JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO\n"
            "                  JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n"
            "                  JOIN NOVRA_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\n"
            "                  JOIN NOVRA_VEN.ITEM_PEDIDO_LOTE L ON L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO\n"
            "                  JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
            "                  LEFT JOIN NOVRA_VEN.EMBALAGEM E ON E.SEQUENCIAL_EMBALAGEM = PR.SEQUENCIAL_EMBALAGEM\n"
            "                  LEFT JOIN NOVRA_PCP.LOTE_ENTRADA LE ON TO_CHAR(LE.ID_LOTE_ENTRADA) = L.ID_LOTE\n"
            "                 WHERE R.SEQUENCIAL_ROMANEIO = :ROMANEIO\n"
            "                   AND P.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 0)\n"
            "                UNION ALL\n"
            "                SELECT R.SEQUENCIAL_TRANSPORTADORA, P.SEQUENCIAL_PEDIDO, P.NUMERO_PEDIDO, C.RAZAO_SOCIAL, C.CIDADE, C.UF, P.VALOR_FRETE,\n"
            "                       NVL(I.QUANTIDADE_PESO, 0) + CASE WHEN PR.TIPO_CLASSIFICACAO = 'CCO' THEN 0\n"
            "                                                        ELSE (NVL(PR.EMBALAGEM_INDIVIDUAL, 0) * NVL(PR.QUANTIDADE_EMBALAGEM, 0) + NVL(E.PESO, 0)\n"
            "                                                              + NVL(PR.TARA_PRODUCAO, 0)) * NVL(I.QUANTIDADE_FATURAR, 0) END PESO_BRUTO\n"
            "                  FROM NOVRA_VEN.ROMANEIO R\n"
            "                  JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO\n"
            "                  JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n"
            "                  JOIN NOVRA_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\n"
            "                  JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
            "                  LEFT JOIN NOVRA_VEN.EMBALAGEM E ON E.SEQUENCIAL_EMBALAGEM = PR.SEQUENCIAL_EMBALAGEM\n"
            "                 WHERE R.SEQUENCIAL_ROMANEIO = :ROMANEIO\n"
            "                   AND P.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 0)\n"
            "                   AND NOT EXISTS (SELECT 1 FROM NOVRA_VEN.ITEM_PEDIDO_LOTE L WHERE L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO)) X\n"
            "         GROUP BY X.SEQUENCIAL_PEDIDO) Y"));
        q->ParamByName(QStringLiteral("ROMANEIO"))->SetAsFloat(entrada.romaneio);
        q->Open();
        // These fields sit in the group that is hidden below, yet they must be filled, because
        // GerarFrete reads them in both modes. In automatic mode edtValorTonelada holds the summed
        // freight of the orders, not a rate looked up from the price table.
        edtPesoNotas->SetValue(q->FieldByName(QStringLiteral("PESO_BRUTO_TOTAL"))->AsFloat());
        edtConsiderarPeso->SetValue(q->FieldByName(QStringLiteral("PESO_BRUTO_TOTAL"))->AsFloat());
        edtValorTonelada->SetValue(q->FieldByName(QStringLiteral("VALOR_FRETE_TOTAL"))->AsFloat());
        TField *transportadora = q->FieldByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"));
        // MAX yields null when no order qualifies, and the field is then left blank rather than
        // showing 0.
        edtTransportadora->SetText(transportadora->IsNull() ? QString() : codigo(transportadora->AsFloat()));
        TransportadoraExit();
        gbComposicao->hide();
        gbComposicaoAutomatica->show();
    } else {
        // In manual mode the weight to consider starts equal to the weight of the notes and can
        // then be overtyped.
        edtPesoNotas->SetValue(peso);
        edtConsiderarPeso->SetValue(peso);
        gbComposicao->show();
        gbComposicaoAutomatica->hide();
    }
    // Runs after one group has been hidden, since a layout gives no room to hidden widgets and the
    // form can shrink to fit.
    adjustSize();
    // Only a load list with FRETE equal to E presets Pago. Any other value, including the blank of
    // a snapshot without a load list, presets A Pagar; the user can still change it.
    rgPagador->SetItemIndex(entrada.frete == QLatin1String("E") ? 0 : 1);
    // Looks for the entity that is the company itself by comparing tax numbers, with both sides
    // put through SO_NUMERO so that they are compared in the same form. MIN settles on one entity
    // if several share the number.
    auto propria = NovaConsulta(QStringLiteral("SELECT /*PRG #6631*/ MIN(EN.ID_ENTIDADE) FROM NOVRA_VEN.ENTIDADE EN JOIN NOVRA_FIS.EMPRESA E\n"
                                               "    ON NOVRA.SO_NUMERO(NVL(E.CGC, E.CNPJ)) = NOVRA.SO_NUMERO(EN.CNPJ_CPF)\n"
                                               " WHERE E.CODIGO_EMPRESA = :EMPRESA"));
    propria->ParamByName(QStringLiteral("EMPRESA"))->SetAsFloat(entrada.empresa);
    propria->Open();
    // An aggregate returns a row even when nothing matches, so the test is for null and not for an
    // empty result. When a match exists the sender is filled in and locked; otherwise the field
    // stays open for the user to choose.
    if (!propria->Fields(0)->IsNull()) {
        edtEntidade->SetValue(propria->Fields(0)->AsFloat());
        EntidadeExit();
        edtEntidade->setEnabled(false);
        b_Entidade->setEnabled(false);
    }
}

// Shows the name and state of the sender entered. A value of 0 stands for an empty field and
// clears both labels without querying.
void TF_GerarFrete::EntidadeExit()
{
    const double e = edtEntidade->Value();
    if (e == 0) {
        lblNomeEntidade->SetCaption(QString());
        lblUF->SetCaption(QString());
        return;
    }
    lblNomeEntidade->SetCaption(BuscaValor(QStringLiteral("NOVRA_VEN.ENTIDADE"), QStringLiteral("NOME"), QStringLiteral("ID_ENTIDADE"), QString(), e).toString());
    // The state is reached through the postal code of the client records tied to the entity.
    // Several clients can share one entity, so MIN reduces them to a single state, the first in
    // alphabetical order.
    auto uf = NovaConsulta(QStringLiteral("SELECT /*PRG #6631*/ MIN(CI.UF) FROM NOVRA_FIN.CLIENTE C JOIN NOVRA_FIN.CEP P ON P.CEP = C.CEP\n"
                                          "  JOIN NOVRA_FIN.CIDADE CI ON CI.ID_CIDADE = P.CODIGO_CIDADE WHERE C.ID_ENTIDADE = :E"));
    uf->ParamByName(QStringLiteral("E"))->SetAsFloat(e);
    uf->Open();
    lblUF->SetCaption(uf->Fields(0)->AsString());
}

// Checks the price code and copies its rate into edtValorTonelada, overwriting whatever was typed
// there. An empty code (0) resets the labels and the rate, so no rate from an earlier code is left
// behind.
void TF_GerarFrete::PrecoFreteExit()
{
    const double p = edtPrecoFrete->Value();
    if (p == 0) {
        lblPrecoFrete->SetCaption(QString());
        lblTipoFrete->SetCaption(QString());
        edtValorTonelada->SetValue(0);
        return;
    }
    // Every lookup below carries this condition, so a code that belongs to another company is
    // treated as not found.
    const QString empresa = QStringLiteral("CODIGO_EMPRESA = ") + codigo(entrada.empresa);
    const QString complemento =
        BuscaValor(QStringLiteral("NOVRA_PEC.PRECO_FRETE"), QStringLiteral("COMPLEMENTO_CIDADE"), QStringLiteral("ID_PRECO_FRETE"), empresa, p).toString();
    // The description doubles as the existence test: a missing row and a row with a blank
    // COMPLEMENTO_CIDADE are both refused.
    if (complemento.trimmed().isEmpty()) {
        MessageBox(QStringLiteral("Código preço frete inválido!"), Caption(), MB_OK | MB_ICONERROR);
        SetActiveControl(edtPrecoFrete);
        // Abort leaves by exception, so nothing below runs, and a caller such as
        // PesquisaPrecoFrete is interrupted as well.
        Abort();
    }
    lblPrecoFrete->SetCaption(complemento);
    const int tipo = BuscaValor(QStringLiteral("NOVRA_PEC.PRECO_FRETE"), QStringLiteral("TIPO_FRETE"), QStringLiteral("ID_PRECO_FRETE"), empresa, p).toInt();
    // An unlisted or null type shows a blank caption and does not invalidate the price.
    lblTipoFrete->SetCaption(tipo == 1 ? QStringLiteral("CARNE") : tipo == 2 ? QStringLiteral("FARINHA") : tipo == 3 ? QStringLiteral("SEBO") : QString());
    edtValorTonelada->SetValue(BuscaValor(QStringLiteral("NOVRA_PEC.PRECO_FRETE"), QStringLiteral("VALOR_FRETE"), QStringLiteral("ID_PRECO_FRETE"), empresa, p).toDouble());
}

// Serves the cargo nature fields of both groups, which is why the field and its label come in as
// parameters. A code with no match just leaves the label blank; no message is shown.
void TF_GerarFrete::NaturezaExit(TNumEdit *campo, TLabel *rotulo)
{
    const double n = campo->Value();
    rotulo->SetCaption(n == 0 ? QString()
                              : BuscaValor(QStringLiteral("NOVRA_PEC.NATUREZA_CARGA"), QStringLiteral("DESCRICAO"), QStringLiteral("ID_NATUREZA_CARGA"), QString(), n)
                                    .toString());
}

// Besides the name, this loads aceita_obs_subcontrato, which ObservacaoTransporte checks before it
// writes its text. Blank and 0 both mean that no carrier was given.
void TF_GerarFrete::TransportadoraExit()
{
    const QString t = edtTransportadora->Text().trimmed();
    if (t.isEmpty() || t == QLatin1String("0")) {
        lblTransportadora->SetCaption(QString());
        return;
    }
    bool ok = false;
    const double numero = t.toDouble(&ok);
    if (!ok)
        return;
    // NVL makes a carrier whose setting is null count as not accepting the subcontracting text.
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #6631*/ RAZAO_SOCIAL, NVL(ACEITA_OBS_SUBCONTRATO, 0) ACEITA_OBS_SUBCONTRATO FROM NOVRA_VEN.TRANSPORTADORA\n"
                                         " WHERE SEQUENCIAL_TRANSPORTADORA = :T"));
    q->ParamByName(QStringLiteral("T"))->SetAsFloat(numero);
    q->Open();
    if (q->IsEmpty())
        return;
    lblTransportadora->SetCaption(q->FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString());
    aceita_obs_subcontrato = q->FieldByName(QStringLiteral("ACEITA_OBS_SUBCONTRATO"))->AsInteger();
}

// Offers only entities whose relationship type is listed in the setup of the current database
// user.
void TF_GerarFrete::PesquisaEntidade()
{
    QString usuario = UsuarioBanco();
    // The user name is placed inside a quoted SQL literal, so each apostrophe must be doubled:
    // O'NEIL becomes O''NEIL. Otherwise the literal would end early and the statement would fail.
    usuario.replace(QLatin1Char('\''), QStringLiteral("''"));
    // DISTINCT is needed because the join yields one row per relationship, and an entity with two
    // matching relationships would be listed twice.
    const QVariant v = F_PesquisaGlobal2->Open(
        QStringLiteral("SELECT /*PRG #6631*/ DISTINCT E.ID_ENTIDADE \"Código\", E.NOME \"Razão Social\", E.FANTASIA \"Fantasia\", E.CNPJ_CPF \"CPF / CNPJ\"\n"
                       "  FROM NOVRA_VEN.ENTIDADE E JOIN NOVRA_VEN.RELACIONAMENTO_ENTIDADE R ON R.ID_ENTIDADE = E.ID_ENTIDADE\n"
                       " WHERE R.TIPO_RELACIONAMENTO IN (SELECT I.TIPO_RELACIONAMENTO FROM NOVRA_VEN.SETUP_ENTIDADE S\n"
                       "          JOIN NOVRA_VEN.ITEM_SETUP_ENTIDADE I ON I.ID_SETUP_ENTIDADE = S.ID_SETUP_ENTIDADE WHERE S.USERNAME = '%1')\n"
                       " ORDER BY E.NOME")
            .arg(usuario),
        1, 2, 1, pgWordSearch);
    // A null result means nothing was chosen; the field and its labels then keep what they had.
    // The other searches follow the same rule.
    if (v.isNull())
        return;
    edtEntidade->SetValue(v.toDouble());
    EntidadeExit();
}

// Lists the prices of the snapshot's company only, the same restriction PrecoFreteExit applies
// when it looks the chosen code up again.
void TF_GerarFrete::PesquisaPrecoFrete()
{
    const QVariant v = F_PesquisaGlobal2->Open(
        QStringLiteral("SELECT /*PRG #6631*/ ID_PRECO_FRETE \"Código\", COMPLEMENTO_CIDADE \"Descrição\",\n"
                       "       DECODE(TIPO_FRETE, 1, 'CARNE', 2, 'FARINHA', 3, 'SEBO', NULL) \"Tipo Frete\"\n"
                       "  FROM NOVRA_PEC.PRECO_FRETE WHERE CODIGO_EMPRESA = %1 ORDER BY 2, 3")
            .arg(codigo(entrada.empresa)),
        1, 2, 1, pgWordSearch);
    if (v.isNull())
        return;
    edtPrecoFrete->SetValue(v.toDouble());
    PrecoFreteExit();
}

void TF_GerarFrete::PesquisaNatureza(TNumEdit *campo, TLabel *rotulo)
{
    const QVariant v = F_PesquisaGlobal2->Open(QStringLiteral("SELECT /*PRG #6631*/ ID_NATUREZA_CARGA \"Código\", DESCRICAO \"Descrição\"\n"
                                                              "  FROM NOVRA_PEC.NATUREZA_CARGA WHERE NVL(SITUACAO, 'A') <> 'I' ORDER BY 1"),
                                               1, 2, 1, pgWordSearch);
    if (v.isNull())
        return;
    campo->SetValue(v.toDouble());
    NaturezaExit(campo, rotulo);
}

// Uses the other search form, whose query object is reused: it is closed before the SQL is
// replaced. Only carriers that accept the subcontracting text are offered, although another code
// can still be typed into the field.
void TF_GerarFrete::PesquisaTransportadora()
{
    F_PesquisaGlobal->Query->Close();
    F_PesquisaGlobal->Query->SQL.SetText(QStringLiteral(
        "SELECT /*PRG #6631*/ RAZAO_SOCIAL \"Razão Social\", SEQUENCIAL_TRANSPORTADORA \"Código\" FROM NOVRA_VEN.TRANSPORTADORA\n"
        " WHERE UPPER(RAZAO_SOCIAL) LIKE :WordSearch AND ACEITA_OBS_SUBCONTRATO = 1 ORDER BY RAZAO_SOCIAL"));
    // The code is the second column of the SELECT above, so this number must change if the columns
    // are reordered.
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    const QVariant v = F_PesquisaGlobal->Open();
    if (v.isNull())
        return;
    edtTransportadora->SetText(codigo(v.toDouble()));
    TransportadoraExit();
}

// Replaces the whole content of the notes with the company's standard text. Use it before
// ObservacaoTransporte, which appends: in the reverse order the transport sentence would be lost.
void TF_GerarFrete::ObservacaoPadrao()
{
    const QString obs =
        BuscaValor(QStringLiteral("NOVRA_VEN.PARAMETROS"), QStringLiteral("OBSERVACAO_CTRC"), QStringLiteral("CODIGO_EMPRESA"), QString(), entrada.empresa).toString();
    if (obs.trimmed().isEmpty()) {
        MessageBox(QStringLiteral("Observação não cadastrada"), Caption(), MB_OK | MB_ICONERROR);
        return;
    }
    memoObservacao->SetText(obs);
}

// Appends a sentence naming the subcontracted carrier and the vehicle of the load list. It needs a
// carrier code and a carrier that accepts such a text; otherwise it explains why, puts the focus
// back on the carrier and leaves the notes unchanged.
void TF_GerarFrete::ObservacaoTransporte()
{
    const QString t = edtTransportadora->Text().trimmed();
    if (t.isEmpty() || t == QLatin1String("0")) {
        MessageBox(QStringLiteral("Informe a Transportadora!"), Caption(), MB_OK | MB_ICONWARNING);
        SetActiveControl(edtTransportadora);
        return;
    }
    // Looks the carrier up again first, because both the flag tested next and the name used in the
    // sentence come from that lookup.
    TransportadoraExit();
    if (aceita_obs_subcontrato == 0) {
        MessageBox(QStringLiteral("Observação não permitida para esta Transportadora! "), Caption(), MB_OK | MB_ICONINFORMATION);
        SetActiveControl(edtTransportadora);
        return;
    }
    auto r = NovaConsulta(QStringLiteral("SELECT /*PRG #6631*/ MARCA_VEICULO, PLACA_VEICULO, UF_PLACA FROM NOVRA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :R"));
    r->ParamByName(QStringLiteral("R"))->SetAsFloat(entrada.romaneio);
    r->Open();
    // Gives blank text when the load list has no row, so the sentence is still written, with gaps
    // after MARCA, PLACA and UF.
    const auto campo = [&r](const char *c) { return r->IsEmpty() ? QString() : r->FieldByName(QString::fromLatin1(c))->AsString(); };
    memoObservacao->SetText(memoObservacao->Text() + QStringLiteral("TRANSPORTE SUBCONTRATADO COM ") + lblTransportadora->Caption() +
                            QStringLiteral(", PROPRIETARIA DO VEICULO MARCA ") + campo("MARCA_VEICULO") + QStringLiteral(", PLACA ") + campo("PLACA_VEICULO") +
                            QStringLiteral(", UF ") + campo("UF_PLACA"));
}

// Stages the notes, runs the procedure in a transaction and, once committed, shows the resulting
// bills and closes the form. On any error the form stays open with its fields intact, so the user
// can correct them and try again.
void TF_GerarFrete::GerarFrete()
{
    TWaitCursor espera;
    // The notes are not parameters of the procedure call; they are staged under key 1, apart from
    // the orders under key 0. Clearing first keeps a second attempt from adding to the numbers of
    // the first.
    LimpaClausulaIn(1);
    for (const TNotasFrete::Nota &n : entrada.notas)
        InsereClausulaIn(1, n.sequencial);
    const QString t = edtTransportadora->Text().trimmed();
    bool ok = false;
    const double transportadora = t.toDouble(&ok);
    // Blank text also fails the conversion and stops here, before the transaction starts. The text
    // 0 does convert and is sent as 0.
    if (!ok)
        throw Exception(QStringLiteral("'%1' não é um código de transportadora válido.").arg(t));
    auto q = NovaConsulta(QStringList{
        QStringLiteral("BEGIN"),
        QStringLiteral("novra_pec.pkg_frete_ctrc.gerar_frete(:sequencial_romaneio, :id_entidade_remetente, :id_preco_frete, :id_natureza_carga,"),
        QStringLiteral("  :quem_paga, :observacao, :sequencial_transportadora, :considerar_peso, :valor_frete, :peso_nota, :tipo_frete);"),
        QStringLiteral("end;")});
    q->ParamByName(QStringLiteral("sequencial_romaneio"))->SetAsFloat(entrada.romaneio);
    q->ParamByName(QStringLiteral("id_entidade_remetente"))->SetAsFloat(edtEntidade->Value());
    q->ParamByName(QStringLiteral("id_preco_frete"))->SetAsFloat(edtPrecoFrete->Value());
    // Each mode has its own cargo nature field, and the hidden one may be empty, so the value has
    // to come from the group the user actually saw.
    q->ParamByName(QStringLiteral("id_natureza_carga"))->SetAsFloat(calcula_frete_automatico != 0 ? edtNatureza2->Value() : edtNatureza->Value());
    q->ParamByName(QStringLiteral("quem_paga"))->SetAsFloat(rgPagador->ItemIndex());
    q->ParamByName(QStringLiteral("observacao"))->SetAsString(memoObservacao->Text());
    q->ParamByName(QStringLiteral("sequencial_transportadora"))->SetAsFloat(transportadora);
    q->ParamByName(QStringLiteral("considerar_peso"))->SetAsFloat(edtConsiderarPeso->Value());
    q->ParamByName(QStringLiteral("valor_frete"))->SetAsFloat(edtValorTonelada->Value());
    q->ParamByName(QStringLiteral("peso_nota"))->SetAsFloat(edtPesoNotas->Value());
    // Turns the zero-based position into the procedure's code: Carne 1, Farinha 2, Sebo 3.
    q->ParamByName(QStringLiteral("tipo_frete"))->SetAsFloat(rgTipoFrete->ItemIndex() + 1);
    // The bills are committed here rather than by the block: this server keeps the rows a
    // procedure wrote before it failed, so a failure midway must be rolled back by hand or the
    // next commit would keep half the load list's bills. The orders handed over on opening (key 0)
    // stay for another try.
    TDatabase *db = DataModule_Library->Database1;
    db->StartTransaction();
    try {
        q->ExecSQL();
        db->Commit();
    } catch (...) {
        // Rolls back only if a transaction is still open, then passes the original error on. The
        // rethrow also skips the two calls after this block, so the bill list is not opened after
        // a failure.
        if (db->InTransaction())
            db->Rollback();
        throw;
    }
    AbreFretesCTRC(nullptr, 0);
    Close();
}

// Runs the form modally and destroys it on return, even if ShowModal throws. That destruction is
// what clears F_GerarFrete and the staged orders, so the form must not be kept beyond this
// function.
void AbreGerarFrete(QWidget *owner)
{
    std::unique_ptr<TF_GerarFrete> form(CreateForm<TF_GerarFrete>(owner));
    // Set before ShowModal, which does not return until the form closes, so the pointer is valid
    // for code that runs while the form is open.
    F_GerarFrete = form.get();
    form->ShowModal();
}
