// The two tabs of the older payment layouts, PAGFOR Bradesco and HSBC: their payment-form lists
// switch the inner pages themselves, without the bank mapping. The same tables give the page a
// stored payment form opens on when the form is shown, then without the column writes of a choice.
#include "finance/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "module/U_NOVRA_Controles.h"

#include <QHBoxLayout>
#include <tuple>
#include <QVBoxLayout>

using namespace modalidade;

namespace {
// The captions carry accented letters, so literals are decoded as UTF-8; the codes are plain ASCII
// and can go through QLatin1String.
QString S(const char *t) { return QString::fromUtf8(t); }
}  // namespace

namespace modalidade {
// A data-bound choice of a sheet, added to its layout.
TDBRadioGroup *NovoRadio(QWidget *pai, const char *nome, const char *legenda, const char *coluna, const QStringList &itens, const QStringList &valores)
{
    auto *r = new TDBRadioGroup(pai, S(legenda));
    r->setObjectName(S(nome));
    r->SetItems(itens);
    // Items and stored values pair by position: item 0 stores valores[0]. The two lists must have
    // the same length and order, or a choice writes another item's value.
    r->Values = valores;
    r->SetDataField(S(coluna));
    // The parent must already have a layout, since it is used without a test. The same holds for
    // rotulo, hora and edit below.
    pai->layout()->addWidget(r);
    return r;
}
}  // namespace modalidade

namespace {

// A short name for NovoRadio, which sits outside this unnamed namespace.
auto *const radio = &NovoRadio;
// A null dataset counts as not editing, so the handlers can test the state and the pointer in one
// call.
bool editando(TDataSet *ds) { return ds && (ds->State() == TDataSetState::dsEdit || ds->State() == TDataSetState::dsInsert); }
bool inserindo(TDataSet *ds) { return ds && ds->State() == TDataSetState::dsInsert; }
// Unlike the two tests above, this uses ds directly: it must not be null here.
TField *campo(TDataSet *ds, const char *c) { return ds->FieldByName(QString::fromLatin1(c)); }

TLabel *rotulo(QWidget *pai, const char *nome, const char *texto)
{
    auto *l = new TLabel(pai, S(texto));
    l->setObjectName(S(nome));
    pai->layout()->addWidget(l);
    return l;
}

// Both hour edits, on the credit page and on the DOC/TED page, are bound to the same column, so
// they show the same stored hour; only the time of day is displayed.
TDBDateEdit *hora(QWidget *pai, const char *nome)
{
    auto *e = new TDBDateEdit(pai);
    e->setObjectName(S(nome));
    e->setDisplayFormat(QStringLiteral("HH:mm"));
    e->SetDataField(QStringLiteral("HORA_CONSULTA_SALDO"));
    pai->layout()->addWidget(e);
    return e;
}

TDBEdit *edit(QWidget *pai, const char *nome, const char *legenda, const char *coluna)
{
    // The caption label gets no object name, so it can't be looked up by name, and hiding the edit
    // by name leaves its label in place.
    pai->layout()->addWidget(new TLabel(pai, S(legenda)));
    auto *e = new TDBEdit(pai);
    e->setObjectName(S(nome));
    e->SetDataField(S(coluna));
    pai->layout()->addWidget(e);
    return e;
}

QStringList L(std::initializer_list<const char *> l)
{
    QStringList out;
    for (const char *t : l)
        out << S(t);
    return out;
}

// Pairs by position with the captions below: "05" is "Outros". The credit page and the DDA page
// both use this pair for TIPO_DOCUMENTO.
const QStringList tiposDocumento = L({"01", "02", "03", "04", "05"});
const QStringList legendasDocumento = L({"Nota Fiscal / Fatura", "Fatura", "Nota Fiscal", "Duplicata", "Outros"});

// The PAGFOR payment forms in list order: code, page by position and the caption it gets.
struct TFormaPagfor {
    // The text shown in the list, and the code that goes to MODALIDADE_PAGAMENTO.
    const char *item, *codigo;
    int pagina;
    // With nullptr the page keeps the caption it has.
    const char *legenda;
};
// DBComboBox1Change uses the list position as an index into this array, and the list is filled
// from it in the same order. The third item, position 2, is "03" and opens page 1.
const TFormaPagfor formasPagfor[] = {
    {"Crédito Conta Corrente", "01", 0, "Crédito em Conta Corrente"},
    {"Cheque OP - Ordem Pagamento", "02", 3, nullptr},
    {"DOC - Documento Ordem de Crédito", "03", 1, "DOC - Documento de Ordem de Crédito"},
    {"Crédito Conta Corrente Real Time", "05", 0, "Crédito em Conta Corrente Real Time"},
    {"TED CIP", "07", 1, "TED CIP"},
    {"TED STR", "08", 1, "TED STR"},
    {"Título de Terceiro (Boleto Bancário)", "31", 2, nullptr},
    {"Rastreamento de Titulo (DDA)", "30", 4, "Rastreamento de Titulos (DDA)"},
};

// The HSBC payment forms: the page (0 credit, 1 slip), the captions on show and on a choice,
// which of branch, branch digit, account and account digit stay writable, and the bank default.
struct TFormaHsbc {
    const char *item, *codigo;
    int pagina;
    const char *legendaShow, *legendaEscolha;
    // agencia governs DBEdit7 and DBEdit9, conta governs DBEdit8 and DBEdit10. Both matter on page
    // 0 only, because the slip page returns before they are read.
    bool agencia, conta;
    // Also selects the bank routine that a choice runs: "DBEdit6" leads to BancoCreditoExit,
    // another name to BancoLiquidacaoExit, and nullptr to neither.
    const char *bancoPadrao;  // the edit whose bank a choice defaults to 399
};
// As with PAGFOR, the row order is the list order and DBComboBox2Change indexes by it.
const TFormaHsbc formasHsbc[] = {
    {"Crédito Conta Corrente", "01", 0, "Crédito em Conta Corrente", "Crédito em Conta Corrente", true, true, "DBEdit6"},
    {"Crédito Administrativo", "02", 0, "Crédito Administrativo", "Crédito Administrativo", true, false, "DBEdit6"},
    {"DOC - Documento de Crédito", "03", 0, "DOC - Documento de Ordem de Crédito", "DOC - Documento de Ordem de Crédito", true, true, nullptr},
    {"Crédito em Conta Poupança", "05", 0, "Crédito em Conta Poupança", "Crédito em Conta Poupança", false, true, "DBEdit6"},
    {"Emissão de Cheque Salário", "07", 0, "Emissão de Cheque Salário", "Emissão de Cheque Salário", false, false, "DBEdit6"},
    {"Arrecadação de Tributos Federais", "34", 0, "Arrecadação de Tributos Federeais", "Arrecadação de Tributos Federeais", false, false, "DBEdit6"},
    {"Liquidação de Títulos em Carteira de Cobrança no HSBC", "30", 1, "Liquidação de Títulos em Carteira de Cobrança no HSBC",
     "Liquidação de Títulos em Carteira de Cobrança no HSBC", false, false, "DBEdit13"},
    {"Liquidação de Títulos em Carteira em outros Bancos", "31", 1, "Liquidação de Títulos em Carteira em outros Bancos",
     "Liquidação de Títulos em Carteira de Cobrança em outros Bancos", false, false, nullptr},
};

}  // namespace

bool TF_Titulo_Pagar_Detalhe_Modalidade::Visivel(const QWidget *w)
{
    // Asks whether the widget itself was explicitly hidden, not whether it is on screen.
    // QWidget::isVisible would also be false while a parent page or the form is not shown, and a
    // visibility rule already applied would then be misread. A widget never shown or hidden
    // explicitly counts as visible; a null one does not.
    return w && !(w->testAttribute(Qt::WA_WState_ExplicitShowHide) && w->testAttribute(Qt::WA_WState_Hidden));
}

void TF_Titulo_Pagar_Detalhe_Modalidade::montaPagforHsbc()
{
    // PAGFOR Bradesco.
    if (auto *combo = Controle<TDBComboBox>(QStringLiteral("DBComboBox1"))) {
        QStringList itens;
        for (const TFormaPagfor &f : formasPagfor)
            itens << S(f.item);
        combo->SetItems(itens);
        combo->setCurrentIndex(-1);
        combo->OnCloseUp = [this](QObject *, int) { DBComboBox1Change(); };
    }
    auto *pc = Controle<TPageControl>(QStringLiteral("PageControl2"));
    // AdrockRadioGroup5 is the first named group created here, so its presence means that the
    // sheets are already filled. Without this test a second call would add every control again
    // under the same names.
    if (pc && !Controle(QStringLiteral("AdrockRadioGroup5"))) {
        // The positions are those of TFormaPagfor::pagina, so the control needs at least five
        // pages in this order. Page 2, the slip page, gets no controls here.
        QWidget *cc = pc->Pages(0), *doc = pc->Pages(1), *cheque = pc->Pages(3), *dda = pc->Pages(4);
        rotulo(cc, "Label45", "Tipo de Documento");
        radio(cc, "AdrockRadioGroup5", "", "TIPO_DOCUMENTO", legendasDocumento, tiposDocumento);
        rotulo(cc, "Label3", "Hora Consulta Saldo");
        hora(cc, "AdrockDBDateTimeEdit1");
        // The item order matters: AdrockRadioGroup2Click takes position 1 to be "D".
        radio(doc, "AdrockRadioGroup2", "Tipo DOC/TED", "CAMPO_LIVRE", L({"C (Outra Titularidade)", "D (Mesma Titularidade)"}), L({"C", "D"}));
        // This group and AdrockRadioGroup4 are bound to the same column, and
        // AdrockRadioGroup2Click shows one of them at a time. Position and value part ways at the
        // end: the fifteenth item, "Outros", stores "99", not "15".
        radio(doc, "AdrockRadioGroup3", "Finalidade", "FINALIDADE_DOC",
              L({"Crédito em Conta Corrente", "Pagamento de Aluguel/Condomínios", "Pagamento de Duplicatas/Títulos", "Pagamento de Dividendos",
                 "Pagamento de Mensalidades Escolares", "Pagamento de Salários", "Pagamento de Fornec/Honor.", "Operações de Câmbio/Fundos/Bolsa Valores",
                 "Repasse Arrec./Pagto Tributos", "Transferência Internac. em Reais", "DOC/TED para Poupança", "DOC/TED para Depósito Judicial",
                 "Pensão Alimentícia", "Restituição de Imposto de Renda", "Outros"}),
              L({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "99"}));
        radio(doc, "AdrockRadioGroup4", "Finalidade", "FINALIDADE_DOC", L({"Crédito em Conta Corrente", "DOC para Depósito Judicial"}), L({"1", "12"}));
        // TIPO_CONTA is shared with groups that store one-digit codes, cxDBRadioGroup10 on the DDA
        // page and AdrockDBRadioGroup6 on the HSBC tab. A stored "1" therefore matches no item
        // here, where the current account is "01".
        radio(doc, "AdrockDBRadioGroup1", "Tipo Conta", "TIPO_CONTA",
              L({"Conta Corrente Individual", "Conta Poupança Individual", "Cota Depósito judicial/Dep. consignação Individual", "Conta Corrente Conjunta",
                 "Conta Poupança Conjunta", "Conta depósito judicial/Dep. consignação conjunta"}),
              L({"01", "02", "03", "11", "12", "13"}));
        rotulo(doc, "Label2", "Hora Consulta Saldo");
        hora(doc, "AdrockDBDateTimeEdit4");
        edit(cheque, "Edit1", "Instrução", "INSTRUCAO");
        if (QWidget *p14 = Controle(QStringLiteral("Panel14"))) {
            // edit adds to the parent's layout, so a panel without one must get it first.
            if (!p14->layout())
                new QVBoxLayout(p14);
            const std::tuple<const char *, const char *, const char *> campos[] = {
                {"dbeMoedaDDA", "Moeda", "MOEDA"},
                {"dbeCampoLivreDDA", "Campo Livre", "CAMPO_LIVRE"},
                {"dbeDigitoCodBarDDA", "Dígito Código Barra", "DIGITO_CODIGO_BARRA"},
                {"dbeReconhecimentoDividaDDA", "Reconhecimento Dívida", "RECONHECIMENTO_DIVIDA"},
                {"dbeMotivoAlegacaoDDA", "Código Motivo Alegação", "CODIGO_MOTIVO_ALEGACAO"}};
            // Inside the loop the names rotulo and campo are the tuple's strings and hide the
            // functions of the same name.
            for (const auto &[nome, rotulo, campo] : campos)
                edit(p14, nome, rotulo, campo);
        }
        edit(dda, "dbeCodigoRastreamentoDDA", "Código Rastreamento", "CODIGO_RASTREAMENTO");
        radio(dda, "cxDBRadioGroup10", "Tipo Conta", "TIPO_CONTA", L({"Conta Corrente", "Poupança"}), L({"1", "2"}));
        radio(dda, "cxDBRadioGroup18", "Tipo de Documento", "TIPO_DOCUMENTO", legendasDocumento, tiposDocumento);

        auto *tipoDocTed = Controle<TDBRadioGroup>(QStringLiteral("AdrockRadioGroup2"));
        // The group may already have a click handler. It is copied and called first, so that
        // assigning a new one does not drop its work.
        auto proprio = tipoDocTed->OnClick;
        tipoDocTed->OnClick = [this, proprio](QObject *s) {
            if (proprio)
                proprio(s);
            AdrockRadioGroup2Click();
        };
        // The lookups from here on are used without a null test: they rely on the names given to
        // the controls just above, so a rename must be made in both places.
        tipoDocTed->OnExit = [this](QObject *) { AdrockRadioGroup2Exit(); };
        Controle<TDBRadioGroup>(QStringLiteral("AdrockRadioGroup3"))->OnExit = [this](QObject *) { AdrockRadioGroup3Exit(); };
        Controle<TDBRadioGroup>(QStringLiteral("cxDBRadioGroup10"))->OnExit = [this](QObject *) { cxDBRadioGroup10Exit(); };
        Controle<TDBDateEdit>(QStringLiteral("AdrockDBDateTimeEdit4"))->OnExit = [this](QObject *) { AdrockDBDateTimeEdit4Exit(); };
    }
    // HSBC.
    if (auto *combo = Controle<TDBComboBox>(QStringLiteral("DBComboBox2"))) {
        QStringList itens;
        for (const TFormaHsbc &f : formasHsbc)
            itens << S(f.item);
        // The blank item lands one position past the end of formasHsbc (position 8 with eight
        // rows), which DBComboBox2Change treats as no choice.
        itens << QStringLiteral(" ");
        combo->SetItems(itens);
        combo->setCurrentIndex(-1);
        combo->OnCloseUp = [this](QObject *, int) { DBComboBox2Change(); };
    }
    if (QWidget *credito = Controle(QStringLiteral("TabSheet1")); credito && !Controle(QStringLiteral("AdrockDBRadioGroup12"))) {
        // The values are not in ascending order: after "95" the list goes on with "30" for
        // "Pagamento Salário". Two of them are written by code: "95" by paginaHSBC for the tax
        // form and "20" by AdrockDBRadioGroup6Exit. The "34" here is a purpose, unrelated to the
        // payment form "34".
        radio(credito, "AdrockDBRadioGroup12", "Tipo do Serviço / Tipo do Pagamento", "FINALIDADE_DOC",
              L({"Pagamento de Dividendos", "Pagamento de Fornecedores", "Paramento de Tributos de Impostos", "Pagamento de Empréstimos",
                 "Pagamento de Comissões", "Pagamento de Lojistas", "Pagamento Despesas Viajante em Trânsito", "Pag. Adiantamento/Acerto despesa de Viagens",
                 "Reembolso de Despesas", "Reembolso Autorizado", "Pagamento de Benefícios (Complementação Aposentaria/Pensão)",
                 "Pagamento Assistência Médica/Odontológica", "Pagamento PIS/PASEP", "Pagamento da Guia da Previdência Social", "Pagamento Salário",
                 "Pagamento Adiantamento Salário", "Pagamento Décimo Terceiro", "Pagamento de Férias", "Pagamento Aposentadoria/Outras"}),
              L({"10", "20", "22", "34", "36", "40", "60", "61", "62", "70", "90", "91", "92", "95", "30", "31", "32", "33", "39"}));
        radio(credito, "AdrockDBRadioGroup6", "Tipo Conta", "TIPO_CONTA", L({"1 - Conta Corrente", "2 - Poupança"}), L({"1", "2"}))->OnExit =
            [this](QObject *) { AdrockDBRadioGroup6Exit(); };
        // The caption of DBEdit11 is found as the first label directly under the same parent and
        // named, so that paginaHSBC can show and hide it together with the edit. Another label
        // placed before it under that parent would take the name instead.
        if (QWidget *codigo = Controle(QStringLiteral("DBEdit11")))
            if (auto *l = codigo->parentWidget()->findChild<TLabel *>(QString(), Qt::FindDirectChildrenOnly))
                l->setObjectName(QStringLiteral("Label17"));
    }
}

// --- PAGFOR Bradesco ------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::paginaPagfor(const QString &codigo, bool escolha)
{
    TDataSet *ds = MainTable;
    const TFormaPagfor *forma = nullptr;
    // A code that is not in the table leaves forma null, and the method then returns with the
    // pages untouched.
    for (const TFormaPagfor &f : formasPagfor)
        if (codigo == QLatin1String(f.codigo))
            forma = &f;
    auto *pc = Controle<TPageControl>(QStringLiteral("PageControl2"));
    // On show the DDA page keeps its state.
    if (!forma || !pc || (!escolha && forma->pagina == 4))
        return;
    if (escolha)
        pc->setVisible(true);
    // On a choice each page is set, so exactly one tab stays visible. On show the loop stops
    // before position 4, so the DDA tab is not touched. Example: choosing "07" shows tab 1 and
    // hides 0, 2, 3 and 4; showing a stored "07" leaves tab 4 as it was.
    for (int i = 0; i < (escolha ? pc->PageCount() : 4); ++i)
        pc->Pages(i)->SetTabVisible(i == forma->pagina);
    if (forma->legenda)
        pc->Pages(forma->pagina)->SetCaption(S(forma->legenda));
    pc->SetActivePage(pc->Pages(forma->pagina));
    // Names without a control are skipped, so a branch may list controls that the form has not
    // created.
    auto mostra = [this](std::initializer_list<const char *> nomes, bool on) {
        for (const char *n : nomes)
            if (QWidget *w = Controle(S(n)))
                w->setVisible(on);
    };
    auto valorSomenteLeitura = [this](bool on) {
        if (auto *e = Controle<TDBEdit>(QStringLiteral("DBEdit1")))
            e->SetReadOnly(on);
    };
    const QString c = codigo;
    // Only the user's choice empties the instruction: showing a stored row leaves it as saved.
    if (c == QLatin1String("01")) {
        if (escolha && editando(ds))
            campo(ds, "INSTRUCAO")->Clear();
        if (auto *e = Controle<TDBEdit>(QStringLiteral("Edit1")); e && escolha)
            e->clear();
        mostra({"Label45", "AdrockRadioGroup5"}, true);
        valorSomenteLeitura(false);
        mostra({"Label3", "AdrockDBDateTimeEdit1"}, false);
        if (inserindo(ds))
            campo(ds, "TIPO_DOCUMENTO")->SetAsString(QStringLiteral("05"));
    } else if (c == QLatin1String("02")) {
        valorSomenteLeitura(true);
    } else if (c == QLatin1String("05")) {
        // The reverse of "01": the hour replaces the document type on the same credit page.
        mostra({"Label45", "AdrockRadioGroup5"}, false);
        valorSomenteLeitura(false);
        mostra({"Label3", "AdrockDBDateTimeEdit1"}, true);
    } else if (forma->pagina == 1) {
        // DOC, TED CIP and TED STR.
        for (const char *n : {"AdrockRadioGroup2", "AdrockRadioGroup3", "AdrockRadioGroup4"})
            if (QWidget *w = Controle(S(n)))
                w->setEnabled(true);
        // Both purpose groups were just enabled; this call decides which one is visible from the
        // DOC/TED type now selected.
        AdrockRadioGroup2Click();
        // Of the three forms on this page only "07" locks DBEdit1; "03" and "08" leave it
        // writable.
        valorSomenteLeitura(c == QLatin1String("07"));
        // The two TED forms show the hour, the DOC form "03" hides it.
        mostra({"Label2", "AdrockDBDateTimeEdit4"}, c != QLatin1String("03"));
        if (escolha && c == QLatin1String("07") && inserindo(ds))
            campo(ds, "CAMPO_LIVRE")->SetAsString(QStringLiteral("C"));
    } else if (c == QLatin1String("31")) {
        // The bank routine runs only when the title already has a supplier bank above zero.
        if (campo(ds, "CODIGO_BANCO_FORNECEDOR")->AsFloat() > 0)
            BancoLiquidacaoExit(QStringLiteral("TabBradesco"));
        valorSomenteLeitura(true);
    } else if (c == QLatin1String("30")) {
        TField *banco = campo(ds, "CODIGO_BANCO_FORNECEDOR");
        // Reached only on a choice, because show returns early for this page. The panel needs a
        // known bank other than 237: a null bank or 237 hides it, 341 shows it.
        mostra({"Panel14"}, !banco->IsNull() && banco->AsInteger() != 237);
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::DBComboBox1Change()
{
    TDataSet *ds = MainTable;
    auto *combo = Controle<TDBComboBox>(QStringLiteral("DBComboBox1"));
    if (!combo || !ds || !ds->Active())
        return;
    // The combo's own pending value goes to the record first, so the code set further down is
    // written after it.
    combo->DataLink.UpdateRecord();
    const int pos = combo->ItemIndex();
    if (pos < 0 || pos >= int(std::size(formasPagfor)))
        return;
    const QString codigo = QString::fromLatin1(formasPagfor[pos].codigo);
    // Outside edit and insert the page still switches, but the payment form is not written.
    if (editando(ds))
        campo(ds, "MODALIDADE_PAGAMENTO")->SetAsString(codigo);
    paginaPagfor(codigo, true);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AdrockRadioGroup2Click()
{
    auto *tipo = Controle<TCustomRadioGroup>(QStringLiteral("AdrockRadioGroup2"));
    // Position 1 is "D (Mesma Titularidade)". No selection or a missing group counts as the other
    // case and shows the long purpose list. Only visibility changes: the stored purpose stays,
    // even if the list now shown has no item for it.
    const bool mesma = tipo && tipo->ItemIndex() == 1;
    if (QWidget *w = Controle(QStringLiteral("AdrockRadioGroup3")))
        w->setVisible(!mesma);
    if (QWidget *w = Controle(QStringLiteral("AdrockRadioGroup4")))
        w->setVisible(mesma);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AdrockRadioGroup2Exit()
{
    TDataSet *ds = MainTable;
    if (!editando(ds) || !campo(ds, "FINALIDADE_DOC")->IsNull())
        return;
    // "1" exists in both purpose lists, so the default is valid whichever of them is visible.
    // Focus then goes to that one. With a purpose already stored the method has returned, and the
    // focus is left alone.
    campo(ds, "FINALIDADE_DOC")->SetAsString(QStringLiteral("1"));
    QWidget *primeira = Controle(QStringLiteral("AdrockRadioGroup3"));
    QWidget *alvo = Visivel(primeira) ? primeira : Controle(QStringLiteral("AdrockRadioGroup4"));
    if (alvo)
        alvo->setFocus();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AdrockRadioGroup3Exit()
{
    TDataSet *ds = MainTable;
    if (!editando(ds))
        return;
    // The HSBC account types "1" and "2" are not codes of this page.
    TField *tipo = campo(ds, "TIPO_CONTA");
    // A two-digit code is kept, so "11" stays. Null, "1" and "2" go on to become "01", and the
    // focus moves to the account type so that the user can correct it.
    if (!tipo->IsNull() && tipo->AsString() != QLatin1String("1") && tipo->AsString() != QLatin1String("2"))
        return;
    tipo->SetAsString(QStringLiteral("01"));
    if (QWidget *w = Controle(QStringLiteral("AdrockDBRadioGroup1")))
        w->setFocus();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::cxDBRadioGroup10Exit()
{
    TDataSet *ds = MainTable;
    QWidget *documento = Controle(QStringLiteral("cxDBRadioGroup18"));
    // Besides the edit state, the document group must not be hidden, since it is about to receive
    // the focus.
    if (!editando(ds) || !Visivel(documento))
        return;
    if (campo(ds, "TIPO_DOCUMENTO")->IsNull())
        campo(ds, "TIPO_DOCUMENTO")->SetAsString(QStringLiteral("01"));
    documento->setFocus();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AdrockDBDateTimeEdit4Exit()
{
    TDataSet *ds = MainTable;
    if (!editando(ds))
        return;
    // CAMPO_LIVRE is also bound to the free-text edit dbeCampoLivreDDA, so it may hold something
    // other than the two letters of this page. Such content is replaced by "C"; a stored "D" is
    // kept.
    const QString tipo = campo(ds, "CAMPO_LIVRE")->AsString();
    if (tipo != QLatin1String("C") && tipo != QLatin1String("D"))
        campo(ds, "CAMPO_LIVRE")->SetAsString(QStringLiteral("C"));
    if (QWidget *w = Controle(QStringLiteral("AdrockRadioGroup2")))
        w->setFocus();
}

// --- HSBC ------------------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::paginaHSBC(const QString &codigo, bool escolha)
{
    TDataSet *ds = MainTable;
    const TFormaHsbc *forma = nullptr;
    for (const TFormaHsbc &f : formasHsbc)
        if (codigo == QLatin1String(f.codigo))
            forma = &f;
    auto *pc = Controle<TPageControl>(QStringLiteral("PageControl3"));
    if (!forma || !pc)
        return;
    // Only a choice brings the page control into view; showing a stored form leaves its visibility
    // as it is.
    if (escolha)
        pc->setVisible(true);
    pc->Pages(forma->pagina)->SetTabVisible(true);
    // With the two positions 0 and 1, 1 - pagina is the other page. It is hidden after the wanted
    // tab is shown, so at no moment are both tabs hidden.
    pc->Pages(1 - forma->pagina)->SetTabVisible(false);
    // The two captions differ only for "31"; the other rows carry the same text twice.
    pc->Pages(forma->pagina)->SetCaption(S(escolha ? forma->legendaEscolha : forma->legendaShow));
    pc->SetActivePage(pc->Pages(forma->pagina));
    // Columns are written only when the user chose the form and the record is being edited.
    // Showing a stored row must not alter it.
    const bool muda = escolha && editando(ds);
    const QString c = codigo;
    // The default 399 fills only an empty bank; a bank already entered stays. The bank routine
    // runs either way, after the possible write, so that it works on the final bank. Rows without
    // bancoPadrao, "03" and "31", do neither.
    auto padraoBanco = [&] {
        if (!escolha || !forma->bancoPadrao)
            return;
        if (muda && campo(ds, "CODIGO_BANCO_FORNECEDOR")->IsNull())
            campo(ds, "CODIGO_BANCO_FORNECEDOR")->SetAsInteger(399);
        if (QLatin1String(forma->bancoPadrao) == QLatin1String("DBEdit6"))
            BancoCreditoExit(QStringLiteral("DBEdit6"));
        else
            BancoLiquidacaoExit(QStringLiteral("TabHSBC"));
    };
    if (forma->pagina == 1) {
        if (!escolha) {
            if (campo(ds, "CODIGO_BANCO_FORNECEDOR")->AsFloat() > 0)
                BancoLiquidacaoExit(QStringLiteral("TabHSBC"));
            return;
        }
        if (muda) {
            // "31" is for slips of other banks, so a bank 399, perhaps left by the default of
            // "30", is removed. Its row has no bancoPadrao, so padraoBanco does not put it back.
            // Any other bank stays.
            if (c == QLatin1String("31") && campo(ds, "CODIGO_BANCO_FORNECEDOR")->AsInteger() == 399)
                campo(ds, "CODIGO_BANCO_FORNECEDOR")->Clear();
            // Account type and purpose are overwritten here even when they hold a value, unlike
            // the bank default.
            campo(ds, "TIPO_CONTA")->SetAsString(QStringLiteral("1"));
            campo(ds, "FINALIDADE_DOC")->SetAsString(QStringLiteral("1"));
        }
        padraoBanco();
        return;
    }
    // Credit page: the account edits by the form, read-only ones in the menu colour.
    const std::pair<const char *, bool> conta[] = {
        {"DBEdit7", forma->agencia}, {"DBEdit9", forma->agencia}, {"DBEdit8", forma->conta}, {"DBEdit10", forma->conta}};
    for (const auto &e : conta)
        if (auto *w = Controle<TDBEdit>(S(e.first))) {
            // Example "02": agencia is true and conta false, so DBEdit7 and DBEdit9 are writable
            // while DBEdit8 and DBEdit10 are read-only and grey.
            w->SetReadOnly(!e.second);
            SetColor(w, e.second ? clr::clWindow : clr::clMenu);
        }
    const bool tributos = c == QLatin1String("34");
    // The tax form has a fixed purpose, written as "95" below on a choice, so the group is closed
    // to the user for it.
    if (QWidget *finalidade = Controle(QStringLiteral("AdrockDBRadioGroup12")))
        finalidade->setEnabled(!tributos);
    // These controls belong to the tax form alone and are hidden again for the other credit forms.
    for (const char *n : {"Label17", "DBEdit11", "DBText4", "SpeedButton9"})
        if (QWidget *w = Controle(S(n)))
            w->setVisible(tributos);
    if (!escolha)
        return;
    if (muda) {
        // Leaving the tax form clears its two INSS parameter columns; otherwise they would stay in
        // the record after their controls are hidden.
        if (tributos)
            campo(ds, "FINALIDADE_DOC")->SetAsString(QStringLiteral("95"));
        else
            for (const char *col : {"CODIGO_PARAMETRO_PAG_INSS", "ID_PARAMETRO_PAGAMENTO_INSS"})
                campo(ds, col)->Clear();
        if (c == QLatin1String("01") && inserindo(ds))
            campo(ds, "TIPO_CONTA")->SetAsString(QStringLiteral("1"));
        if (c == QLatin1String("05"))
            campo(ds, "TIPO_CONTA")->SetAsString(QStringLiteral("2"));
    }
    // Only lifts the lock on DBEdit3; the other forms leave it in whatever state it had.
    if (c == QLatin1String("01") || c == QLatin1String("03") || c == QLatin1String("05"))
        if (auto *v = Controle<TDBEdit>(QStringLiteral("DBEdit3")))
            v->SetReadOnly(false);
    padraoBanco();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::DBComboBox2Change()
{
    TDataSet *ds = MainTable;
    auto *combo = Controle<TDBComboBox>(QStringLiteral("DBComboBox2"));
    if (!combo || !ds || !ds->Active())
        return;
    const int pos = combo->ItemIndex();
    // The blank last item changes nothing.
    if (pos < 0 || pos >= int(std::size(formasHsbc)))
        return;
    // Done after the position test, so that the blank item does not reach the record through this
    // call. DBComboBox1Change has no blank item and does it before its test.
    combo->DataLink.UpdateRecord();
    const QString codigo = QString::fromLatin1(formasHsbc[pos].codigo);
    if (editando(ds))
        campo(ds, "MODALIDADE_PAGAMENTO")->SetAsString(codigo);
    paginaHSBC(codigo, true);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AdrockDBRadioGroup6Exit()
{
    TDataSet *ds = MainTable;
    // "20" is "Pagamento de Fornecedores" in AdrockDBRadioGroup12. It fills only an empty purpose,
    // so the "95" of the tax form or the user's own choice is kept.
    if (editando(ds) && campo(ds, "FINALIDADE_DOC")->IsNull())
        campo(ds, "FINALIDADE_DOC")->SetAsString(QStringLiteral("20"));
}
