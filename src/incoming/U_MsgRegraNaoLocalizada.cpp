/*
 * Builds a modal warning that shows the item being entered and one group of search data for each
 * tax rule that was not found. The controls are made once, in the constructor, on two data sources
 * that have no dataset yet. ChamaTela then attaches the datasets of the open invoice detail, shows
 * or hides the groups, has arruma fit the window to them, and waits for the user. Closing asks for
 * the form to be freed, so one instance serves one call.
 */
#include "incoming/U_MsgRegraNaoLocalizada.h"

#include "incoming/U_Nota_Entrada_Detalhe_Novo.h"
#include "vcl/FormBuilder.h"

#include <QVBoxLayout>

TF_MsgRegraNaoLocalizada *F_MsgRegraNaoLocalizada = nullptr;

namespace {

// The heights the dialog is laid out with: the top panel, each group with its margin above, the
// button panel.
constexpr int kLargura = 618, kTopo = 164, kMargem = 5, kBotoes = 32;
// Fixed heights for the groups, which arruma adds up through the widgets themselves. A further
// line of fields in a group needs a larger figure here, or it will not fit.
constexpr int kAlturaICMS = 125, kAlturaIPI = 70, kAlturaPISCOFINS = 88;

// A code outside 1 to 4 gives an empty text. That includes the 0 that ChamaTela passes when the
// field cannot be read.
QString natureza(int n)
{
    switch (n) {
    case 1: return QStringLiteral("Distribuidor");
    case 2: return QStringLiteral("Fabricante");
    case 3: return QStringLiteral("Operador Logístico");
    case 4: return QStringLiteral("Importador");
    default: return QString();
    }
}

QString enquadramento(int n)
{
    switch (n) {
    case 1: return QStringLiteral("Consumidor");
    case 2: return QStringLiteral("Simples Nacional");
    default: return QString();
    }
}

// A read-only field that follows the given source, so it can be built now and filled when
// ChamaTela attaches a dataset. An empty label is passed for a name that stands beside its code.
// The Tab key skips it.
TDBEdit *mostra(TFormBuilder &b, const QString &rotulo, const char *nome, const char *campo, TDataSource *fonte, int largura)
{
    TDBEdit *e = b.Campo(rotulo, nome, campo, largura);
    e->SetReadOnly(true);
    e->SetDataSource(fonte);
    SetTabStop(e, false);
    return e;
}

// For values stored as codes: this edit has no data source, and ChamaTela writes the translated
// words into it.
TEdit *texto(TFormBuilder &b, const QString &rotulo, const char *nome, int largura)
{
    b.Rotulo(rotulo);
    auto *e = b.Poe(new TEdit(b.Container()));
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(true);
    e->setFixedWidth(largura);
    SetTabStop(e, false);
    return e;
}

}  // namespace

TF_MsgRegraNaoLocalizada::TF_MsgRegraNaoLocalizada(QWidget *owner) : TForm(owner)
{
    setObjectName(QStringLiteral("F_MsgRegraNaoLocalizada"));
    SetCaption(QStringLiteral("ATENÇÃO"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    DS_Nota = new TDataSource(this);
    DS_Item = new TDataSource(this);
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);

    pnlTopo = new TPanel(this);
    pnlTopo->setObjectName(QStringLiteral("pnlTopo"));
    pnlTopo->setFixedHeight(kTopo);
    raiz->addWidget(pnlTopo);
    auto *topo = new QVBoxLayout(pnlTopo);
    auto *aviso = new TLabel(pnlTopo, QStringLiteral("Não foram localizadas todas as Regras de Impostos necessárias para realizar a entrada desse produto."));
    aviso->setObjectName(QStringLiteral("lblAviso"));
    aviso->setWordWrap(true);
    QFont negrito = aviso->font();
    negrito.setBold(true);
    aviso->setFont(negrito);
    topo->addWidget(aviso);
    gbItem = new TGroupBox(pnlTopo, QStringLiteral(" Ítem da Nota Entrada "));
    gbItem->setObjectName(QStringLiteral("gbItem"));
    topo->addWidget(gbItem, 1);
    {
        TFormBuilder b(gbItem);
        mostra(b, QStringLiteral("Data Entrada"), "DBEdit1", "DATA_ENTRADA", DS_Nota, 90);
        b.Linha();
        mostra(b, QStringLiteral("Categoria"), "DBEdit2", "SEQUENCIAL_CATEGORIA_ENTRADA", DS_Nota, 60);
        mostra(b, QString(), "DBEdit3", "NOME_CATEGORIA", DS_Nota, 380);
        b.Linha();
        mostra(b, QStringLiteral("Produto"), "DBEdit4", "CODIGO_MATERIAL", DS_Item, 60);
        mostra(b, QString(), "DBEdit5", "NOME_MATERIAL", DS_Item, 380);
    }

    auto grupo = [&](const QString &caption, const char *nome, int altura) {
        auto *g = new TGroupBox(this, caption);
        g->setObjectName(QString::fromLatin1(nome));
        g->setFixedHeight(altura);
        // This empty spacer is the margin above the group. arruma looks for it at the index just
        // before the group, so nothing may be added to the layout between the two.
        raiz->addSpacing(0);
        raiz->addWidget(g);
        return g;
    };
    gbICMS = grupo(QStringLiteral(" Regra de ICMS não localizada "), "gbICMS", kAlturaICMS);
    {
        TFormBuilder b(gbICMS);
        mostra(b, QStringLiteral("UF Origem"), "DBEdit8", "UF_CLIENTE_FORNECEDOR", DS_Nota, 40);
        mostra(b, QStringLiteral("UF Destino"), "DBEdit9", "UF_EMPRESA", DS_Nota, 40);
        mostra(b, QStringLiteral("NCM"), "DBEdit10", "CODIGO_NCM", DS_Item, 100);
        b.Linha();
        DBEdit6 = texto(b, QStringLiteral("Natureza"), "DBEdit6", 160);
        b.Linha();
        DBEdit7 = texto(b, QStringLiteral("Enquadramento"), "DBEdit7", 160);
    }
    gbIPI = grupo(QStringLiteral(" Regra de IPI não localizada "), "gbIPI", kAlturaIPI);
    {
        TFormBuilder b(gbIPI);
        mostra(b, QStringLiteral("Fornecedor"), "DBEdit11", "CODIGO_FORNECEDOR", DS_Nota, 60);
        mostra(b, QString(), "DBEdit12", "RAZAO_SOCIAL_FORNECEDOR", DS_Nota, 300);
        b.Linha();
        mostra(b, QStringLiteral("NCM"), "DBEdit13", "CODIGO_NCM", DS_Item, 100);
    }
    gbPISCOFINS = grupo(QStringLiteral(" Regra de PIS/COFINS não localizada "), "gbPISCOFINS", kAlturaPISCOFINS);
    {
        TFormBuilder b(gbPISCOFINS);
        mostra(b, QStringLiteral("NCM"), "DBEdit14", "CODIGO_NCM", DS_Item, 100);
        b.Linha();
        mostra(b, QStringLiteral("Fornecedor"), "DBEdit16", "CODIGO_FORNECEDOR", DS_Nota, 60);
        mostra(b, QString(), "DBEdit17", "RAZAO_SOCIAL_FORNECEDOR", DS_Nota, 300);
        b.Linha();
        DBEdit15 = texto(b, QStringLiteral("Enquadramento"), "DBEdit15", 160);
    }
    // Takes up any height left over, which keeps the button panel at the bottom.
    raiz->addStretch(1);
    pnlBotoes = new TPanel(this);
    pnlBotoes->setObjectName(QStringLiteral("pnlBotoes"));
    pnlBotoes->setFixedHeight(kBotoes);
    raiz->addWidget(pnlBotoes);
    auto *botoes = new QHBoxLayout(pnlBotoes);
    botoes->setContentsMargins(4, 2, 4, 2);
    botoes->addStretch(1);
    cxButton1 = new TButton(pnlBotoes, QStringLiteral("OK"));
    cxButton1->setObjectName(QStringLiteral("cxButton1"));
    cxButton1->setDefault(true);
    cxButton1->OnClick = [this](QObject *s) { cxButton1Click(s); };
    botoes->addWidget(cxButton1);
    botoes->addStretch(1);
    arruma();
}

TF_MsgRegraNaoLocalizada::~TF_MsgRegraNaoLocalizada()
{
    // Cleared only when the global points to this instance, so that freeing one form does not lose
    // the pointer to another.
    if (F_MsgRegraNaoLocalizada == this)
        F_MsgRegraNaoLocalizada = nullptr;
}

// The groups shown stack from the top of the lower area, each 5 pixels below the one above, and
// the dialog is as tall as what it shows: it cannot be resized.
void TF_MsgRegraNaoLocalizada::arruma()
{
    auto *raiz = static_cast<QVBoxLayout *>(layout());
    // Starts from the two panels that are always there, 164 + 32 = 196. With the ICMS and
    // PIS/COFINS groups shown it becomes 196 + (5 + 125) + (5 + 88) = 419; with all three, 494.
    int altura = kTopo + kBotoes;
    for (TGroupBox *g : {gbICMS, gbIPI, gbPISCOFINS}) {
        const int i = raiz->indexOf(g);
        // The margin of a hidden group shrinks to 0, so the next group moves up with a single gap
        // of 5 above it instead of two.
        if (QLayoutItem *margem = i > 0 ? raiz->itemAt(i - 1) : nullptr)
            if (QSpacerItem *s = margem->spacerItem())
                s->changeSize(0, g->isVisibleTo(this) ? kMargem : 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
        // isVisibleTo tells whether the group will show once the dialog does. isVisible would be
        // false for all of them here, as the dialog itself is not on screen yet.
        if (g->isVisibleTo(this))
            altura += kMargem + g->height();
    }
    // A spacer resized after it joined a layout takes effect only when the layout is invalidated.
    raiz->invalidate();
    setFixedSize(kLargura, altura);
}

void TF_MsgRegraNaoLocalizada::ChamaTela(bool FaltaICMS, bool FaltaIPI, bool FaltaPISCOFINS)
{
    // Without an open invoice detail both sources are given no dataset, and the dialog still
    // opens, with its fields empty.
    TDataSet *nota = F_Nota_Entrada_Detalhe_Novo ? F_Nota_Entrada_Detalhe_Novo->MainTable : nullptr;
    TDataSource *item = F_Nota_Entrada_Detalhe_Novo ? F_Nota_Entrada_Detalhe_Novo->DS_Item_Entrada : nullptr;
    DS_Nota->SetDataSet(nota);
    DS_Item->SetDataSet(item ? item->DataSet() : nullptr);
    gbICMS->setVisible(FaltaICMS);
    gbIPI->setVisible(FaltaIPI);
    gbPISCOFINS->setVisible(FaltaPISCOFINS);
    // Must follow the three setVisible calls, since the height is worked out from which groups are
    // shown.
    arruma();
    auto daNota = [nota](const char *c) {
        // No dataset, a closed one or a missing field all give 0, which the two translating
        // functions turn into an empty text.
        TField *f = nota && nota->Active() ? nota->FindField(QString::fromLatin1(c)) : nullptr;
        return f ? f->AsInteger() : 0;
    };
    DBEdit6->setText(natureza(daNota("NATUREZA_ESTABELECIMENTO")));
    DBEdit7->setText(enquadramento(daNota("ENQUADRAMENTO")));
    // The PIS/COFINS group repeats the ICMS group's text; it is copied even when that group is
    // hidden.
    DBEdit15->setText(DBEdit7->text());
    ShowModal();
}

void TF_MsgRegraNaoLocalizada::cxButton1Click(QObject *)
{
    // In a modal run the result is what ends ShowModal; outside one there is no result to hand
    // back, so the form is just closed.
    if (Modal())
        SetModalResult(mrOk);
    else
        Close();
}

void TF_MsgRegraNaoLocalizada::FormClose(TCloseAction &action)
{
    TForm::FormClose(action);
    // Set after the base handler so that this choice is the one that stands. The caller must not
    // use the form once ChamaTela has returned.
    action = TCloseAction::caFree;
}
