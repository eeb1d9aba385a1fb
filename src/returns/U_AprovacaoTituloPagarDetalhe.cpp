/*
 * Shows a modal, read-only view of one title through four queries, each feeding data-bound labels
 * or a grid. The constructor builds queries and widgets without touching the database, since the
 * mode is set only afterwards. Abre creates the form, sets the mode and checks that the host
 * screens exist; FormShow then takes the title and order from those screens and opens the queries
 * in dependency order. The form and the screens it reads find each other through global pointers,
 * so code that replaces one of these must put the earlier value back.
 */
#include "returns/U_AprovacaoTituloPagarDetalhe.h"

#include "U_AprovacaoTituloPagar.h"
#include "U_Historico_Cliente_Detalhe.h"
#include "db/DatabaseError.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"
#include "returns/U_DevolucaoDigitacaoPedido.h"
#include "returns/U_DevolucaoMercadoriaAssistente.h"
#include "vcl/Dialogs.h"

#include <QGridLayout>
#include <QScopeGuard>
#include <QVBoxLayout>

TF_AprovacaoTituloPagarDetalhe *F_AprovacaoTituloPagarDetalhe = nullptr;
// Null until the history screen is open, which is how TelaAusente tells whether history mode has a
// title to read.
TF_Historico_Cliente_Detalhe *F_Historico_Cliente_Detalhe = nullptr;

namespace {

// The query is handed to dono and comes back closed, with its parameters unset. FormShow gives
// them values before opening it.
TQuery *consulta(QObject *dono, const char *nome, const QString &sql)
{
    auto *q = new TQuery(dono);
    q->SetName(QString::fromLatin1(nome));
    q->SetDatabaseName(QStringLiteral("Data_Base"));
    q->SQL.SetText(sql);
    return q;
}

TDataSource *fonte(QObject *dono, TQuery *q)
{
    auto *ds = new TDataSource(dono);
    ds->SetDataSet(q);
    return ds;
}

// Installs a new layout on pai, so each page can take only one grid from here. Titles are read as
// UTF-8 because they carry accents; the field names are plain ASCII.
TDBGrid *grade(QWidget *pai, const char *nome, TDataSource *ds, std::initializer_list<std::pair<const char *, const char *>> colunas)
{
    auto *g = new TDBGrid(pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->SetReadOnly(true);
    for (const auto &[campo, titulo] : colunas)
        g->AddColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo), 100);
    g->SetDataSource(ds);
    auto *l = new QVBoxLayout(pai);
    l->addWidget(g);
    return g;
}

}  // namespace

// Nothing here may depend on titulo_historico: Abre assigns it after construction, so whatever
// differs by mode is settled in FormShow or in the click handlers.
TF_AprovacaoTituloPagarDetalhe::TF_AprovacaoTituloPagarDetalhe(QWidget *owner) : TF_Consult_Form5(owner)
{
    setObjectName(QStringLiteral("F_AprovacaoTituloPagarDetalhe"));
    SetCaption(QStringLiteral("Detalhes da Devolução"));
    B_Localiza->hide();
    b_detalhe->SetCaption(QStringLiteral("&Título Receber"));
    b_detalhe->setToolTip(QStringLiteral("Exibir o título a receber"));
    b_imprime->SetCaption(QStringLiteral("&Pedido"));
    b_imprime->setToolTip(QStringLiteral("Exibir o pedido"));
    // Two buttons inherited from the base form get new duties here: b_detalhe opens the title and
    // b_imprime the order, despite their names.
    b_detalhe->OnClick = [this](QObject *) { b_detalheClick(); };
    b_imprime->OnClick = [this](QObject *) { b_imprimeClick(); };

    // The left join keeps a title that has no order, with a null SEQUENCIAL_PEDIDO that
    // b_imprimeClick tests for. DISTINCT folds repeated links: three rows tying the title to the
    // same order give one row, while links to two different orders still give two. The agent's
    // code is padded to eight digits, so 123 begins with "00000123 - ".
    Q_Detalhes = consulta(this, "Q_Detalhes",
                          QStringLiteral("SELECT /*PRG #5124*/ T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO, R.SEQUENCIAL_PEDIDO,\n"
                                         "       LPAD(TO_CHAR(T.CODIGO_REPRESENTANTE), 8, '0') || ' - ' || RP.RAZAO_SOCIAL REPRESENTANTE,\n"
                                         "       SUBSTR(NOVRA_VEN.NOTAS_PEDIDO(R.SEQUENCIAL_PEDIDO), 1, 100) NOTA_SAIDA\n"
                                         "  FROM NOVRA_FIN.TITULO_RECEBER T\n"
                                         "  LEFT JOIN (SELECT DISTINCT SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO\n"
                                         "               FROM NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_PEDIDO IS NOT NULL) R\n"
                                         "         ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER\n"
                                         "  LEFT JOIN NOVRA_FIN.REPRESENTANTE RP ON RP.CODIGO_REPRESENTANTE = T.CODIGO_REPRESENTANTE\n"
                                         " WHERE T.SEQUENCIAL_TITULO_RECEBER = :TITULO"));
    DS_Detalhes = fonte(this, Q_Detalhes);
    // Remittance and return are left joins, so an instruction that was never sent or answered is
    // still listed. The grid shows OBSERVACAO_MOSTRAR, the first 250 characters, while the full
    // text stays available in OBSERVACAO. Instructions of the same date follow their sequence
    // number.
    Q_Instrucao = consulta(this, "Q_Instrucao",
                           QStringLiteral("SELECT /*PRG #5124*/ IT.DATA, IT.CODIGO_INSTRUCAO_COBRANCA, IT.USUARIO, IT.COMPLEMENTO,\n"
                                          "       IT.SEQUENCIAL_INSTRUCAO_RECEBER, IT.SEQUENCIAL_TITULO_RECEBER, IT.USUARIO_CRIACAO USERNAME,\n"
                                          "       IT.OBSERVACAO, SUBSTR(IT.OBSERVACAO, 1, 250) OBSERVACAO_MOSTRAR, IC.DESCRICAO,\n"
                                          "       RM.NUMERO_REMESSA, RM.DATA DATA_REMESSA, RT.DATA DATA_RETORNO, RT.SEQUENCIAL_RETORNO\n"
                                          "  FROM NOVRA_FIN.INSTRUCAO_TITULO IT\n"
                                          "  JOIN NOVRA_FIN.INSTRUCAO_COBRANCA IC ON IC.CODIGO_INSTRUCAO_COBRANCA = IT.CODIGO_INSTRUCAO_COBRANCA\n"
                                          "  LEFT JOIN NOVRA_FIN.REMESSA RM ON RM.SEQUENCIAL_REMESSA = IT.SEQUENCIAL_REMESSA\n"
                                          "  LEFT JOIN NOVRA_FIN.RETORNO RT ON RT.SEQUENCIAL_RETORNO = IT.SEQUENCIAL_RETORNO\n"
                                          " WHERE IT.SEQUENCIAL_TITULO_RECEBER = :TITULO\n"
                                          " ORDER BY IT.DATA, IT.SEQUENCIAL_INSTRUCAO_RECEBER"));
    DS_Instrucao = fonte(this, Q_Instrucao);
    // An item meets every entry of the order's account that is a debit or of no species.
    Q_Comissao = consulta(this, "Q_Comissao",
                          QStringLiteral("SELECT /*PRG #5124*/ P.DESCRICAO PRODUTO, I.QUANTIDADE_DEVOLVIDA, I.DESCONTO,\n"
                                         "       SUM(I.DESCONTO) OVER () DESCONTO_TOTAL, M.DESCRICAO MOTIVO, NVL(C.VALOR, 0) DESC_COMISSAO,\n"
                                         "       DECODE(I.TIPO_DEVOLUCAO, 'D', 'Devolução', 'B', 'Bonificação', 'Q', 'Quebra de Peso',\n"
                                         "              'R', 'Refaturamento') TIPO\n"
                                         "  FROM NOVRA_VEN.ITEM_PEDIDO I\n"
                                         "  JOIN NOVRA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
                                         "  LEFT JOIN NOVRA_VEN.MOTIVO_DEVOLUCAO_VENDA M ON M.CODIGO_MOTIVO_DEVOLUCAO_VENDA = I.CODIGO_MOTIVO_DEVOLUCAO\n"
                                         "  LEFT JOIN NOVRA_FIN.CONTA_CORRENTE_AGENTE C ON C.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO\n"
                                         "  LEFT JOIN NOVRA_FIN.ESPECIE_COMISSAO E ON E.SEQUENCIAL_ESPECIE_COMISSAO = C.SEQUENCIAL_ESPECIE_COMISSAO\n"
                                         " WHERE I.SEQUENCIAL_PEDIDO = :PEDIDO AND I.DESCONTO <> 0\n"
                                         "   AND (E.OPERACAO = 'D' OR E.OPERACAO IS NULL)\n"
                                         " ORDER BY I.SEQUENCIAL_ITEM_PEDIDO, C.ID_CONTA_CORRENTE_AGENTE"));
    DS_Comissao = fonte(this, Q_Comissao);
    // The three totals are computed per order and repeat on every row, so the footer labels show
    // the same figures wherever the grid's cursor stands. A null TIPO_LIBERACAO counts as credit.
    // With credits of 50 and 25 on bases of 1000 and 500 and one 'D' entry of 20, each of the
    // three rows carries VALOR_PEDIDO 1500, VALOR_COMISSAO 75 and EXTORNO_COMISSAO 20. An order
    // without entries yields no row, hence no totals either.
    Q_ContaCorrente = consulta(
        this, "Q_ContaCorrente",
        QStringLiteral("SELECT /*PRG #5124*/ C.*, CASE WHEN C.TIPO_LIBERACAO = 'D' THEN 'D' ELSE 'C' END TIPO,\n"
                       "       (SELECT NVL(SUM(X.VALOR_BASE), 0) FROM NOVRA_FIN.CONTA_CORRENTE_AGENTE X\n"
                       "         WHERE X.SEQUENCIAL_PEDIDO = C.SEQUENCIAL_PEDIDO AND NVL(X.TIPO_LIBERACAO, 'C') <> 'D') VALOR_PEDIDO,\n"
                       "       (SELECT NVL(SUM(X.VALOR), 0) FROM NOVRA_FIN.CONTA_CORRENTE_AGENTE X\n"
                       "         WHERE X.SEQUENCIAL_PEDIDO = C.SEQUENCIAL_PEDIDO AND NVL(X.TIPO_LIBERACAO, 'C') <> 'D') VALOR_COMISSAO,\n"
                       "       (SELECT NVL(SUM(X.VALOR), 0) FROM NOVRA_FIN.CONTA_CORRENTE_AGENTE X\n"
                       "         WHERE X.SEQUENCIAL_PEDIDO = C.SEQUENCIAL_PEDIDO AND X.TIPO_LIBERACAO = 'D') EXTORNO_COMISSAO\n"
                       "  FROM NOVRA_FIN.CONTA_CORRENTE_AGENTE C\n"
                       " WHERE C.SEQUENCIAL_PEDIDO = :PEDIDO\n"
                       " ORDER BY C.DATA_CRIACAO, C.ID_CONTA_CORRENTE_AGENTE"));
    DS_ContaCorrente = fonte(this, Q_ContaCorrente);
    // The formats are set on every opening because formata looks the fields up in the opened
    // dataset. It is static, so these handlers need to capture nothing.
    Q_Comissao->AfterOpen = [](TDataSet *ds) { formata(ds, {"QUANTIDADE_DEVOLVIDA", "DESCONTO", "DESC_COMISSAO"}); };
    Q_ContaCorrente->AfterOpen = [](TDataSet *ds) {
        formata(ds, {"VALOR", "VALOR_BASE", "ALIQUOTA_COMISSAO", "VALOR_PEDIDO", "VALOR_COMISSAO", "EXTORNO_COMISSAO"});
    };

    auto *corpo = new QVBoxLayout(Panel_Client);
    auto *cabecalho = new QGridLayout();
    // Creates a label bound to one field but does not place it; the loops below put it in a grid
    // layout beside its caption.
    auto texto = [this](TDataSource *ds, const char *nome, const char *campo) {
        auto *t = new TDBText(Panel_Client);
        t->setObjectName(QString::fromLatin1(nome));
        t->SetDataSource(ds);
        t->SetDataField(QString::fromLatin1(campo));
        return t;
    };
    lbPedido = texto(DS_Detalhes, "lbPedido", "SEQUENCIAL_PEDIDO");
    lbNotaFiscal = texto(DS_Detalhes, "lbNotaFiscal", "NOTA_SAIDA");
    lbAgente = texto(DS_Detalhes, "lbAgente", "REPRESENTANTE");
    lbTitulo = texto(DS_Detalhes, "lbTitulo", "NUMERO_TITULO");
    int linha = 0;
    for (auto [rotulo, t] : {std::pair{"Pedido", lbPedido}, std::pair{"Nota Fiscal", lbNotaFiscal}, std::pair{"Agente", lbAgente},
                             std::pair{"Título", lbTitulo}}) {
        cabecalho->addWidget(new TLabel(Panel_Client, QString::fromUtf8(rotulo)), linha, 0);
        // The row number advances only here, after the caption has used it, so caption and value
        // share a row.
        cabecalho->addWidget(t, linha++, 1);
    }
    cabecalho->setColumnStretch(1, 1);
    corpo->addLayout(cabecalho);

    PageControl1 = new TPageControl(Panel_Client);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    Tab_Instrucoes = new TTabSheet(PageControl1, QStringLiteral("Instruções"));
    Tab_Itens = new TTabSheet(PageControl1, QStringLiteral("Itens Devolvidos"));
    Tab_ContaCorrente = new TTabSheet(PageControl1, QStringLiteral("Conta Corrente"));
    grdInstrucoes = grade(Tab_Instrucoes, "grdInstrucoes", DS_Instrucao,
                          {{"DATA", "Data"}, {"USERNAME", "Usuário"}, {"DESCRICAO", "Descrição"}, {"COMPLEMENTO", "Complemento"},
                           {"OBSERVACAO_MOSTRAR", "Observação"}});
    grdItens = grade(Tab_Itens, "grdItens", DS_Comissao,
                     {{"PRODUTO", "Produto"}, {"QUANTIDADE_DEVOLVIDA", "Qtde Devolvida"}, {"DESCONTO", "Desconto"}, {"MOTIVO", "Motivo"},
                      {"TIPO", "Tipo"}});
    grdContaCorrente = grade(Tab_ContaCorrente, "grdContaCorrente", DS_ContaCorrente,
                             {{"TIPO", "Tipo"},
                              {"DATA_CRIACAO", "Data Criação"},
                              {"USUARIO", "Usuário"},
                              {"DATA", "Liberação"},
                              {"DOCUMENTO", "Documento"},
                              {"VALOR", "Comissão"},
                              {"VALOR_BASE", "Valor Base"},
                              {"ALIQUOTA_COMISSAO", "Alíquota"}});
    corpo->addWidget(PageControl1, 1);

    auto *rodape = new QGridLayout();
    lbTotalValorBase = texto(DS_ContaCorrente, "lbTotalValorBase", "VALOR_PEDIDO");
    lbComissao = texto(DS_ContaCorrente, "lbComissao", "VALOR_COMISSAO");
    lbExtornoComissao = texto(DS_ContaCorrente, "lbExtornoComissao", "EXTORNO_COMISSAO");
    int coluna = 0;
    for (auto [rotulo, t] : {std::pair{"Total Valor Base", lbTotalValorBase}, std::pair{"Comissão", lbComissao},
                             std::pair{"Extorno Comissão", lbExtornoComissao}}) {
        // The column advances after the caption and again after the value, so the three pairs take
        // columns 0 and 1, 2 and 3, 4 and 5 of a single row.
        rodape->addWidget(new TLabel(Panel_Client, QString::fromUtf8(rotulo)), 0, coluna++);
        rodape->addWidget(t, 0, coluna++);
    }
    corpo->addLayout(rodape);

    // The grids' menu: the title opens; the order item stays without action.
    PopupMenu1 = new TPopupMenu(this);
    PopupMenu1->ControlsOnly = true;
    TituloReceber1 = PopupMenu1->Add(QStringLiteral("Título Receber"), QStringLiteral("Ctrl+T"));
    TituloReceber1->setObjectName(QStringLiteral("TituloReceber1"));
    // Goes through the same handler as the button, so both entries follow the mode in the same
    // way.
    TituloReceber1->OnClick = [this](QObject *) { b_detalheClick(); };
    Pedido1 = PopupMenu1->Add(QStringLiteral("Pedido"), QStringLiteral("Ctrl+P"));
    Pedido1->setObjectName(QStringLiteral("Pedido1"));
    PopupMenu1->AttachTo(grdInstrucoes);
    PopupMenu1->AttachTo(grdItens);
    resize(900, 560);
}

// A field the dataset lacks is skipped, so a name in the list that the query does not return
// raises no error.
void TF_AprovacaoTituloPagarDetalhe::formata(TDataSet *ds, std::initializer_list<const char *> campos)
{
    for (const char *c : campos)
        if (TField *f = ds->FindField(QString::fromLatin1(c)))
            f->DisplayFormat = QStringLiteral("##,###,##0.00");
    // The labels drawn at the opening show the formats too.
    ds->First();
}

// Tests exactly the pointers that tituloDaTela and pedidoDaTela follow without checking. History
// mode needs two screens, the client history for the title and the order entry, with its
// MainTable, for the order; approval mode needs one. A new source read by those two methods needs
// its test here as well.
QString TF_AprovacaoTituloPagarDetalhe::TelaAusente() const
{
    if (titulo_historico) {
        if (!F_Historico_Cliente_Detalhe)
            return QStringLiteral("A tela de Histórico do Cliente não está aberta.");
        if (!F_DevolucaoDigitacaoPedido || !F_DevolucaoDigitacaoPedido->MainTable)
            return QStringLiteral("A tela de Digitação Pedido não está aberta.");
        return QString();
    }
    if (!F_AprovacaoTituloPagar)
        return QStringLiteral("A tela de Aprovação Financeiro não está aberta.");
    return QString();
}

// Call only after TelaAusente has returned empty, since the screen pointer is used unchecked. The
// value is read afresh on every call, so it follows that screen's current row.
QVariant TF_AprovacaoTituloPagarDetalhe::tituloDaTela() const
{
    TQuery *q = titulo_historico ? F_Historico_Cliente_Detalhe->Q_Titulo : F_AprovacaoTituloPagar->Q_Titulo;
    return q->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->Value();
}

// In approval mode the order comes from Q_Detalhes, which must already be open for the current
// title. In history mode it comes from the entry's own table, whatever order the title is linked
// to.
QVariant TF_AprovacaoTituloPagarDetalhe::pedidoDaTela() const
{
    if (titulo_historico)
        return F_DevolucaoDigitacaoPedido->MainTable->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Value();
    return Q_Detalhes->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Value();
}

void TF_AprovacaoTituloPagarDetalhe::Abre(bool historico, QWidget *owner)
{
    auto *view = CreateForm<TF_AprovacaoTituloPagarDetalhe>(owner);
    TF_AprovacaoTituloPagarDetalhe *anterior = F_AprovacaoTituloPagarDetalhe;
    F_AprovacaoTituloPagarDetalhe = view;
    // Runs on every way out, including the early return and an exception from ShowModal. The
    // previous pointer is put back rather than null, so a view opened on top of another leaves the
    // outer one reachable.
    const auto fim = qScopeGuard([view, anterior] {
        delete view;
        F_AprovacaoTituloPagarDetalhe = anterior;
    });
    // Must come before TelaAusente and ShowModal, as both act on the mode.
    view->titulo_historico = historico;
    const QString ausente = view->TelaAusente();
    if (!ausente.isEmpty()) {
        MessageBox(ausente, QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING);
        return;
    }
    view->ShowModal();
}

void TF_AprovacaoTituloPagarDetalhe::FormShow()
{
    TF_Consult_Form5::FormShow();
    // Repeats the check made in Abre, because the form can also be shown by other means. Throwing
    // here stops the method before tituloDaTela follows a null pointer.
    const QString ausente = TelaAusente();
    if (!ausente.isEmpty())
        throw Exception(ausente);
    // Each query is closed before its parameter changes, so showing the form again loads the new
    // title instead of keeping the old rows.
    Q_Detalhes->Close();
    Q_Detalhes->ParamByName(QStringLiteral("TITULO"))->SetValue(tituloDaTela());
    Q_Detalhes->Open();
    // Has to wait until Q_Detalhes is open, because approval mode reads the order from it.
    const QVariant pedido = pedidoDaTela();
    Q_Instrucao->Close();
    Q_Instrucao->ParamByName(QStringLiteral("TITULO"))
        ->SetValue(titulo_historico ? tituloDaTela() : Q_Detalhes->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->Value());
    Q_Instrucao->Open();
    // A title without an order passes a null here. In SQL a comparison with null is never true, so
    // both queries open empty and their grids stay blank.
    for (TQuery *q : {Q_Comissao, Q_ContaCorrente}) {
        q->Close();
        q->ParamByName(QStringLiteral("PEDIDO"))->SetValue(pedido);
        q->Open();
    }
    PageControl1->SetActivePage(Tab_Instrucoes);
    // Matches the early return in b_imprimeClick: in history mode the order is already open in the
    // entry screen.
    b_imprime->setEnabled(!titulo_historico);
}

// History mode passes the company and the title's number explicitly. Approval mode passes the
// approval screen itself, so the receiving method gets its context from there.
void TF_AprovacaoTituloPagarDetalhe::b_detalheClick()
{
    if (titulo_historico)
        TF_Titulo_Receber_Novo::AbreTituloBloqueado(EmpresaAtual(), tituloDaTela(), this);
    else
        TF_Titulo_Receber_Novo::AbreTituloReceber(F_AprovacaoTituloPagar);
}

void TF_AprovacaoTituloPagarDetalhe::b_imprimeClick()
{
    // The disabled button is not enough on its own, since this method is public. Going on would
    // put a second order entry in the global that history mode reads its order from.
    if (titulo_historico)
        return;
    const QVariant pedido = Q_Detalhes->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Value();
    if (pedido.isNull()) {
        MessageBox(QStringLiteral("O título não tem pedido relacionado."), QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING);
        return;
    }
    // The wizard holds the order's header; the entry shows it locked. Both go, also after an error,
    // and whatever was open before gets its globals back.
    TF_DevolucaoMercadoriaAssistente *assistenteAnterior = F_DevolucaoMercadoriaAssistente;
    TF_DevolucaoDigitacaoPedido *entradaAnterior = F_DevolucaoDigitacaoPedido;
    // Both start null so that the guard can run even if creating the first form throws; deleting a
    // null pointer does nothing.
    TF_DevolucaoMercadoriaAssistente *assistente = nullptr;
    TF_DevolucaoDigitacaoPedido *entrada = nullptr;
    // The entry is deleted first because it works on the wizard's Q_Pedido. The globals are
    // restored last, so they still point at these two forms until both deletions have begun and
    // finished.
    const auto fim = qScopeGuard([&] {
        delete entrada;
        delete assistente;
        F_DevolucaoDigitacaoPedido = entradaAnterior;
        F_DevolucaoMercadoriaAssistente = assistenteAnterior;
    });
    assistente = CreateForm<TF_DevolucaoMercadoriaAssistente>(this);
    // Set before the entry is created, so the entry's construction already runs with this wizard
    // in the global.
    F_DevolucaoMercadoriaAssistente = assistente;
    entrada = CreateForm<TF_DevolucaoDigitacaoPedido>(this);
    F_DevolucaoDigitacaoPedido = entrada;
    TQuery *q = assistente->Q_Pedido;
    q->Close();
    q->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetValue(pedido);
    q->Open();
    entrada->SomenteLeitura = true;
    // The order of these two calls matters: the sweep disables the entry's controls, and B_Sair is
    // then enabled again so the user can leave the form.
    HabilitaControles(entrada, false);
    entrada->B_Sair->setEnabled(true);
    // The guard deletes the entry as soon as this call returns, so it has to keep control for as
    // long as the form is on screen.
    entrada->AlteraRegistro(q);
}
