#pragma once
// The tables of the payment modality form in one place: which bank tab a paying bank gets, the
// inner pages of each tab, the controls that the bank rules address, and, per bank, what each
// payment-form code selects (page, favoured panels, tribute groups, captions, column writes)
// and the enable and visibility rules that follow every code. The form builds its tabs from
// these tables and MapeiaModalidadeCNAB applies them; nothing else decides it.
#include <QList>
#include <QString>
#include <QStringList>

namespace modalidade {

// Which layout of the paying bank a tab needs (only Bradesco has two tabs).
enum class Leiaute { Qualquer, Cnab240, Pagfor };

enum class Pagina { Nenhuma, Credito, Boleto, Tributo, Ipva, Barras, Pix, Outra };

// A value that a rule sets to true or false, or leaves as it is.
enum class Tri { Mantem, Sim, Nao };

struct TPaginaAba {
    Pagina tipo;
    QString nome;
    QString legenda;
};

struct TAbaBanco {
    int banco;
    Leiaute leiaute;
    QString aba;      // the bank tab's name
    QString legenda;  // its caption
    QString sufixo;   // suffix of the named panels of the tab ("BB", "Itau", ...)
    QString controlePaginas;  // the inner page control
    QList<TPaginaAba> paginas;
    bool listaDoBanco = false;  // payment forms read from the database by bank
};

// The thirteen bank tabs of the form, in design order.
const QList<TAbaBanco> &AbasBanco();
// The tab that a paying bank and layout select; nullptr for a bank without a tab.
const TAbaBanco *AbaDoBanco(int banco, const QString &leiaute);
QString NomePagina(const TAbaBanco &aba, Pagina tipo);

// Tribute panel groups.
enum Grupo : unsigned {
    gFGTS = 1u << 0,
    gExercicio = 1u << 1,
    gParcela = 1u << 2,
    gReceita = 1u << 3,
    gOutras = 1u << 4,
    gIe = 1u << 5,
    gDivida = 1u << 6,
    gTipoServico = 1u << 7,
    gHonorario = 1u << 8,
    gCodPagamento = 1u << 9,
    gReferencia = 1u << 10,
};
// The groups a bank's tribute page has, and the panel of each.
unsigned GruposDoBanco(int banco);
QString PainelGrupo(const TAbaBanco &aba, Grupo grupo);
QString RotuloExercicio(const TAbaBanco &aba);
const QList<Grupo> &TodosGrupos();

// Extra work a rule asks for.
enum Acao : unsigned {
    aCarregaCamposBoleto = 1u << 0,
    aLayoutBarras = 1u << 1,         // AjustaTipoLayoutContasTributos("B")
    aFgtsTributo = 1u << 2,          // tribute tab and FGTS group follow PAGAMENTO_FGTS; "98" without it
    aFinalidade98 = 1u << 3,         // FINALIDADE_DOC := "98" (edit or insert)
    aObservacao = 1u << 4,           // Santander observation panel shown
    aPixChave = 1u << 5,             // PIX by key: key controls on, QR-code off
    aPixQrCode = 1u << 6,            // PIX by QR code: the reverse
    aPaginaMantida = 1u << 7,        // the PIX tab is shown beside the pages, the current page kept
    aTipoDocumento05 = 1u << 8,      // insert: TIPO_DOCUMENTO := "05"
    aCampoLivreC = 1u << 9,          // insert: CAMPO_LIVRE := "C"
    aPainelDDA = 1u << 10,           // slip-data panel follows the slip's bank
};

// What one group of codes selects on a bank tab.
struct TRegraCodigo {
    int banco;
    Leiaute leiaute;
    QStringList codigos;
    Pagina pagina;
    int posicao = -1;       // PAGFOR Bradesco: the page by position
    bool comTributo = false;  // the tribute page's tab is shown beside the page (FGTS)
    Tri fav = Tri::Mantem, dados = Tri::Mantem;
    unsigned grupos = 0;    // tribute rows: the visible groups
    bool tributo = false;   // the groups apply (the others hidden)
    QString rotuloExercicio;
    QString legenda;        // page caption; "%1" stands for the payment form's description
    unsigned acoes = 0;
    QList<QPair<QString, Tri>> visiveis;    // controls shown or hidden
    QList<QPair<QString, Tri>> habilitados; // controls enabled or disabled
    QList<QPair<QString, int>> itemIndex;   // radio groups set to an item (0-based)
};

const QList<TRegraCodigo> &RegrasCodigo();
// The rule of a code on a bank and layout; nullptr when no row names it.
const TRegraCodigo *RegraDoCodigo(int banco, const QString &leiaute, const QString &codigo);

// A property that follows every code of a bank: the control (or one item of a radio group,
// 1-based) is enabled, or visible, exactly when the code is in the list (or not in it).
struct TRegraComum {
    int banco;
    Leiaute leiaute;
    QString controle;
    int item = 0;          // 0: the control itself
    bool visibilidade = false;  // false: Enabled
    bool exceto = false;   // true: on unless the code is listed
    QStringList codigos;
    bool semFavorecido = false;  // also needs a title without a favoured party
};

const QList<TRegraComum> &RegrasComuns();

// The controls the rules address, by tab, page and class, so that the form creates them.
enum class Classe { Edit, Label, Botao, Radio, Check, Painel, Memo };
struct TControleAba {
    QString aba;
    Pagina pagina;  // Nenhuma: the tab's header
    Classe classe;
    QString nome;
    QString legenda;
    QString campo;
    QStringList itens;   // radio groups: captions
    QStringList valores; // radio groups: stored values
};
const QList<TControleAba> &ControlesAba();

bool LeiauteConfere(Leiaute l, int banco, const QString &leiaute);

}  // namespace modalidade
