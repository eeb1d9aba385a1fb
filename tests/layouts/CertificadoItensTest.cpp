// The item-line certificates and permits (Quorvela, Kestrova, Kestrova Mirabuena, Salvetrin,
// Dorvinhal, Ruvaldi), the medium certificates (Tuvalco, Tuvalco Norte, Vantrelo, Brascorne)
// and the fitted-observation certificate of Hondarvo and permit of Tuvalco, printed through the
// parameter form. The expected pages are written here from the layouts' tables: each member's
// first item line, item lines per page, item columns (K already added), its closing or footer
// block transcribed row by row for the fixture's switches (calculo_faturamento not "METODO_C",
// IMPRIME_DADOS_CERTIFICADO 0, one customer) and its "CONTINUA..." position.
#include "CertificadoFixture.h"
#include "layouts/U_ImpressaoCertificadoGuiaItens.h"
#include "layouts/U_ImpressaoCertificadoSanitarioMasquedo.h"
#include "layouts/U_ImpressaoCertificadoSanitarioTuvalco.h"
#include "module/ExportacaoModulo.h"
#include "sys/Settings.h"

#include <algorithm>
#include <set>

namespace {

using namespace teste_certificado;

// An expected page of a given width: a text starting past the right edge is not printed and one
// running over it is cut (every text here is in the page's own pitch, or condensed on a wider one
// and short of the edge).
struct Esperada : Pagina {
    int colunas = 142;
    void put(int l, int c, const QString &t)
    {
        if (c <= colunas)
            Pagina::put(l, c, t.left(colunas - c + 1));
    }
};

// The fixture note's values as typed on the form or read from its rows.
const QString kNotas = QStringLiteral("700"), kSerie = QStringLiteral("2"), kGraus = QStringLiteral("5 GRAUS");
const QString kEmbarque = QStringLiteral("Araguaína - TO"), kEmpresa = QStringLiteral("Frigorífico Teste Ltda");
const QString kConsignatario = QStringLiteral("Açougue Teste"), kDestino = QStringLiteral("Palmas - TO");
const QString kHora = QStringLiteral("14:30:00"), kLacre = QStringLiteral("L-77"), kVias = QStringLiteral("03");
const QString kTransporte = QStringLiteral("CAMINHAO BAU"), kPlaca = QStringLiteral("ABC1D23"), kCidade = QStringLiteral("Araguaína");
const QString kOrigemSif = QStringLiteral("FRIGORIFICO TESTE- S.I.F 1234");

QString dd(const QDate &d) { return QStringLiteral("%1").arg(d.day(), 2, 10, QLatin1Char('0')); }
QString mes(const QDate &d) { return QString::fromUtf8(kMeses[d.month() - 1]); }
QString yy(const QDate &d) { return QStringLiteral("%1").arg(d.year() % 100, 2, 10, QLatin1Char('0')); }
QString yyyy(const QDate &d) { return QString::number(d.year()); }
QString peso15(double v) { return direita(milhar(v, 3), 15); }
QString qtd10(double v) { return direita(milhar(v, 2), 10); }
QString local(const QString &cidade) { return direita(cidade, 24) + ','; }

struct Totais {
    double peso = 0, qtd = 0;
};
using Bloco = void (*)(Esperada &, const Totais &);

// ImprimeTotaisCertificadoSanitario, rows of "not M", "not D", not "DIVERSOS".
void blocoQuorvela(Esperada &p, const Totais &t)
{
    const QDate h = QDate::currentDate();
    p.put(23, 32, kNotas), p.put(23, 60, kSerie), p.put(23, 76, peso15(t.peso)), p.put(23, 97, qtd10(t.qtd)), p.put(23, 113, kGraus);
    p.put(27, 33, QStringLiteral("KESTROVA"));
    p.put(26, 95, kConsignatario);
    p.put(29, 35, kTransporte);
    p.put(29, 96, kDestino);
    p.put(30, 47, kHora), p.put(30, 100, kLacre), p.put(31, 87, kVias);
    p.put(34, 94, dd(h)), p.put(34, 106, mes(h)), p.put(34, 135, yyyy(h));
}
// ImprimeTotaisGuiaTransitoKestrova, the same switches.
void blocoKestrova(Esperada &p, const Totais &t)
{
    const QDate h = QDate::currentDate();
    p.put(23, 32, kNotas), p.put(23, 60, kSerie), p.put(23, 76, peso15(t.peso)), p.put(23, 97, qtd10(t.qtd)), p.put(23, 113, kGraus);
    p.put(27, 33, QStringLiteral("KESTROVA")), p.put(27, 103, kConsignatario);
    p.put(28, 35, kTransporte);
    p.put(29, 96, kDestino);
    p.put(30, 47, kHora), p.put(30, 100, kLacre), p.put(31, 87, kVias);
    p.put(34, 94, dd(h)), p.put(34, 106, mes(h)), p.put(34, 135, yyyy(h));
}
// ImprimeTotaisGuiaKestrovaMirabuena: K = -5 on every column.
void blocoKestrovaMirabuena(Esperada &p, const Totais &t)
{
    const QDate h = QDate::currentDate();
    const int K = -5;
    p.put(24, K + 25, kNotas), p.put(24, K + 55, kSerie), p.put(24, K + 73, peso15(t.peso)), p.put(24, K + 96, qtd10(t.qtd)), p.put(24, K + 112, kGraus);
    p.put(26, K + 26, kEmbarque), p.put(26, K + 89, kEmpresa);
    p.put(28, K + 89, kEmpresa.left(35));
    p.put(28, K + 27, kOrigemSif);
    p.put(27, K + 25, QStringLiteral("KESTROVA")), p.put(27, K + 90, kConsignatario);
    p.put(29, K + 26, kTransporte);
    p.put(29, K + 87, kDestino);
    p.put(30, K + 36, kHora), p.put(30, K + 87, kLacre);
    p.put(31, K + 60, kVias);
    p.put(34, K + 25, local(kCidade)), p.put(34, K + 75, dd(h)), p.put(34, K + 95, mes(h)), p.put(34, K + 120, yy(h));
}
// ImprimeTotaisGuiaTransitoSalvetrin: no origin typed; the date of emission (16/12/2026).
void blocoSalvetrin(Esperada &p, const Totais &t)
{
    const QDate e(2026, 12, 16);
    p.put(24, 25, kNotas), p.put(24, 55, kSerie), p.put(24, 71, peso15(t.peso)), p.put(24, 89, qtd10(t.qtd)), p.put(24, 107, kGraus);
    p.put(27, 28, kEmbarque), p.put(27, 88, kEmpresa);
    p.put(29, 90, kEmpresa);
    p.put(29, 36, kOrigemSif);
    p.put(28, 26, QStringLiteral("SALVETRIN - S.I.F.: 999"));
    p.put(28, 90, kConsignatario);
    p.put(30, 27, kTransporte);
    p.put(30, 87, kDestino);
    p.put(31, 38, kHora), p.put(31, 89, kLacre);
    p.put(32, 78, kVias);
    p.put(35, 28, local(kCidade)), p.put(35, 73, dd(e)), p.put(35, 96, mes(e)), p.put(35, 121, yyyy(e));
}
// ImprimeTotaisCertificadoSanitarioDorvinhal (and the permit's, the same block); not D.
void blocoDorvinhal(Esperada &p, const Totais &)
{
    const QDate h = QDate::currentDate();
    p.put(38, 25, kNotas), p.put(38, 83, kSerie), p.put(38, 135, kGraus);
    p.put(41, 34, kEmbarque), p.put(41, 101, kEmpresa);
    p.put(42, 103, kConsignatario);
    p.put(43, 41, kOrigemSif);
    p.put(43, 100, kEmpresa);
    p.put(44, 33, kTransporte);
    p.put(44, 98, kDestino);
    p.put(45, 48, kHora), p.put(46, 30, kLacre), p.put(47, 99, kVias);
    p.put(51, 68, local(kCidade)), p.put(51, 114, dd(h)), p.put(51, 125, mes(h)), p.put(51, 151, yyyy(h));
}
// The Ruvaldi blocks: K = -1; no MARCA, so the mark is "SIF " and the plant's number.
void partesRuvaldi(Esperada &p, int base, bool comestivel)
{
    const int K = -1;
    if (comestivel) {
        p.put(base + 2, K + 34, kEmbarque);
        p.put(base + 3, K + 34, QStringLiteral("SIF 777"));
        p.put(base + 4, K + 34, kOrigemSif);
        p.put(base + 5, K + 34, kTransporte + QStringLiteral(" - ") + kPlaca);
    }
    p.put(base + 6, K + 34, kHora), p.put(base + 6, K + 90, kLacre);
    p.put(base + 2, K + 90, kEmpresa), p.put(base + 3, K + 90, kConsignatario), p.put(base + 4, K + 90, kEmpresa), p.put(base + 5, K + 90, kDestino);
}
void blocoRuvaldiCertificado(Esperada &p, const Totais &t, bool e)
{
    const QDate h = QDate::currentDate();
    const int K = -1, L = 25, s = e ? -4 : 0;
    p.put(L, K + 23, kNotas), p.put(L, K + 56, kSerie), p.put(L, K + 77 + s, peso15(t.peso));
    p.put(L, K + 97 + s, direita(milhar(t.qtd, 3), 9)), p.put(L, K + 114 + s, kGraus);
    partesRuvaldi(p, L, e);
    if (e) {
        p.put(L + 8, K + 72, kVias);
        p.put(L + 10, K + 63, direita(kCidade + ',', 30));
        p.put(L + 10, K + 95, dd(h)), p.put(L + 10, K + 108, mes(h)), p.put(L + 10, K + 131, yy(h));
    } else {
        p.put(L + 10, K + 76, dd(h)), p.put(L + 10, K + 104, mes(h)), p.put(L + 10, K + 122, yy(h));
    }
}
void blocoRuvaldiCertificadoE(Esperada &p, const Totais &t) { blocoRuvaldiCertificado(p, t, true); }
void blocoRuvaldiGuia(Esperada &p, const Totais &t)
{
    const QDate h = QDate::currentDate();
    const int K = -1, L = 25, L2 = L + 1;
    p.put(L + 1, K + 20, kNotas), p.put(L + 1, K + 53, kSerie), p.put(L + 1, K + 77, peso15(t.peso)), p.put(L + 1, K + 97, qtd10(t.qtd)),
        p.put(L + 1, K + 114, kGraus);
    partesRuvaldi(p, L2, true);
    p.put(L2 + 8, K + 70, kVias);
    p.put(L2 + 10, K + 95, dd(h)), p.put(L2 + 10, K + 108, mes(h)), p.put(L2 + 10, K + 131, yy(h));
}
// The Tuvalco certificate's footer (also Hondarvo's): the sender and shipper rule not met.
void rodapeTuvalco(Esperada &p, const Totais &t, bool norte)
{
    const QDate h = QDate::currentDate();
    p.put(24, 22, kNotas), p.put(24, 52, kSerie);
    if (!norte)
        p.put(24, 76, peso15(t.peso)), p.put(24, 97, qtd10(t.qtd));
    p.put(24, 116, kGraus);
    p.put(26, 86, norte ? QStringLiteral("OSTRAVELENSE DISTRIBUIDORA LTDA") : kEmpresa);
    p.put(27, 86, kConsignatario);
    p.put(28, 86, kEmpresa);
    p.put(29, 29, kTransporte + QStringLiteral(" - ") + kPlaca), p.put(29, 86, kDestino);
    p.put(30, 30, kHora), p.put(30, 86, kLacre);
    p.put(31, 61, kVias);
    p.put(34, 76, dd(h)), p.put(34, 86, mes(h)), p.put(34, 126, yy(h));
}
void rodapeTuvalcoCertificado(Esperada &p, const Totais &t) { rodapeTuvalco(p, t, false); }
void rodapeTuvalcoNorte(Esperada &p, const Totais &t) { rodapeTuvalco(p, t, true); }
void rodapeVantrelo(Esperada &p, const Totais &)
{
    const QDate h = QDate::currentDate();
    p.put(24, 22, kNotas), p.put(24, 52, kSerie), p.put(24, 110, QStringLiteral("Temp.: ") + kGraus);
    p.put(26, 90, kEmpresa);
    p.put(27, 35, QStringLiteral(" ")), p.put(27, 90, kConsignatario);
    p.put(28, 90, kEmpresa);
    p.put(29, 50, kPlaca), p.put(29, 90, kDestino);
    p.put(30, 35, kHora), p.put(30, 90, kLacre);
    p.put(34, 55, kCidade + ','), p.put(34, 88, dd(h)), p.put(34, 102, mes(h)), p.put(34, 129, yy(h));
}
void rodapeBrascorne(Esperada &p, const Totais &)
{
    const QDate h = QDate::currentDate();
    p.put(24, 12, kNotas), p.put(24, 45, kSerie), p.put(24, 75, kGraus);
    p.put(26, 18, kEmpresa), p.put(26, 56, kConsignatario);
    p.put(27, 17, QStringLiteral("BRASCORNE - SIF 1234"));
    p.put(28, 23, QStringLiteral("BRASCORNE")), p.put(28, 56, kEmpresa);
    p.put(29, 18, kPlaca), p.put(29, 53, kDestino);
    p.put(30, 24, kHora);
    p.put(31, 13, kLacre);
    p.put(32, 55, QStringLiteral("3"));  // the copies as the edit shows them
    p.put(34, 47, kEmbarque.left(21)), p.put(34, 66, dd(h)), p.put(34, 71, mes(h)), p.put(34, 89, yy(h));
}
void rodapeGuiaTuvalco(Esperada &p, const Totais &t)
{
    const QDate h = QDate::currentDate();
    p.put(27, 18, kNotas), p.put(27, 58, kSerie), p.put(27, 76, peso15(t.peso)), p.put(27, 96, direita(milhar(t.qtd, 2), 9)), p.put(27, 122, kGraus);
    p.put(29, 28, kEmbarque), p.put(29, 84, kEmpresa);
    p.put(31, 28, QStringLiteral("CARIMBO OFICIAL")), p.put(31, 84, kConsignatario);
    p.put(32, 35, QStringLiteral("FRIGORIFICO TESTE")), p.put(32, 86, kEmpresa);
    p.put(34, 33, kTransporte), p.put(34, 84, kDestino);
    p.put(35, 35, kHora), p.put(35, 84, kLacre + QStringLiteral(" / S.I.F 1234"));
    p.put(37, 74, kVias);
    p.put(39, 72, kCidade), p.put(39, 98, dd(h)), p.put(39, 110, mes(h)), p.put(39, 128, yyyy(h));
}

// How a member prints its observation: A (closing line, then pieces), B (the text in filled
// lines, then lines of asterisks) or fitted into the foot of the item area.
enum class Estilo { A, B, Ajustado };
// Where "CONTINUA..." goes: on the last item line, the line below it, the line below the item
// area, or nowhere.
enum class Onde { Ultimo, Abaixo, Area, Nenhum };

struct Membro {
    const char *nome;
    int tipo;  // 0 permit, 1 certificate
    int colunas;
    int F, N;
    int cDesc, cPeso, cQtd, cVol;  // K added
    int lPeso, lQtd;
    Bloco bloco;
    Onde ondeItem;
    int colItem;  // CONTINUA at a break of the item loop
    Estilo estilo;
    // A: closing line (count, column, character), pieces (width, column), CONTINUA before the
    // closing line (column); B: line width, column; whether a full page breaks before the
    // observation and where its CONTINUA goes; fitted: the observation column.
    int fechaQtd, fechaCol, pecaLargura, pecaCol;
    Onde ondeObs;
    int colObs;
    bool quebraAntesObs;
    bool porProduto = false;
};

const std::vector<Membro> &membros()
{
    static const std::vector<Membro> m = {
        {"ex_impressao_certificado_sanitario_quorvela", 1, 142, 12, 10, 15, 76, 97, 113, 15, 10, blocoQuorvela, Onde::Ultimo, 125, Estilo::A, 70, 15, 126, 15, Onde::Ultimo, 125, false},
        // Without "METODO_C" 11 items from line 12: a twelfth would be on the totals line 23.
        {"ex_impressaoGuiaTransitoKestrova", 0, 136, 12, 11, 15, 76, 97, 113, 15, 10, blocoKestrova, Onde::Ultimo, 125, Estilo::A, 70, 15, 126, 15, Onde::Ultimo, 125, false},
        {"ex_impressao_guia_transito_kestrova_mirabuena", 0, 136, 11, 12, 2, 68, 92, 108, 15, 10, blocoKestrovaMirabuena, Onde::Ultimo, 120, Estilo::A, 70, 3, 126, 10, Onde::Ultimo, 120, false},
        {"ex_impressao_guia_transito_salvetrin", 0, 136, 14, 10, 5, 70, 86, 110, 15, 10, blocoSalvetrin, Onde::Ultimo, 122, Estilo::A, 74, 5, 119, 12, Onde::Ultimo, 60, false},
        {"ex_impressao_certificado_sanitario_dorvinhal", 1, 160, 15, 22, 7, 93, 113, 130, 15, 10, blocoDorvinhal, Onde::Ultimo, 120, Estilo::B, 0, 0, 150, 7, Onde::Nenhum, 0, false},
        {"ex_impressao_guia_transito_dorvinhal", 0, 160, 15, 22, 7, 93, 113, 130, 15, 10, blocoDorvinhal, Onde::Ultimo, 120, Estilo::B, 0, 0, 150, 7, Onde::Ultimo, 120, true},
        {"ex_impressao_certificado_sanitario_ruvaldi", 1, 142, 15, 10, 4, 72, 92, 109, 15, 10, blocoRuvaldiCertificadoE, Onde::Ultimo, 124, Estilo::B, 0, 0, 132, 4, Onde::Area, 124, false},
        // Its CONTINUA before the observation is at column 139, past the 136 of the page.
        {"ex_ImpressaoGuiaTransitoRuvaldi", 0, 136, 15, 10, 4, 76, 96, 113, 15, 10, blocoRuvaldiGuia, Onde::Ultimo, 124, Estilo::B, 0, 0, 133, 4, Onde::Ultimo, 139, true},
        {"ex_impressao_certificado_sanitario_tuvalco", 1, 142, 11, 12, 9, 76, 97, 110, 15, 10, rodapeTuvalcoCertificado, Onde::Ultimo, 124, Estilo::A, 73, 9, 126, 9, Onde::Ultimo, 124, false},
        {"ex_impressao_certificado_sanitario_tuvalconorte", 1, 142, 11, 12, 9, 76, 97, 110, 15, 10, rodapeTuvalcoNorte, Onde::Ultimo, 124, Estilo::A, 73, 9, 126, 9, Onde::Ultimo, 124, false},
        {"ex_impressao_certificado_sanitario_vantrelo", 1, 142, 14, 10, 6, 70, 83, 102, 15, 10, rodapeVantrelo, Onde::Ultimo, 124, Estilo::A, 73, 6, 126, 6, Onde::Ultimo, 124, false},
        {"ex_impressao_certificado_sanitario_brascorne", 1, 94, 12, 10, 4, 55, 66, 78, 10, 7, rodapeBrascorne, Onde::Abaixo, 4, Estilo::A, 90, 3, 86, 4, Onde::Abaixo, 4, false},
        {"ex_impressao_certificado_sanitario_hondarvo", 1, 142, 11, 12, 9, 76, 97, 110, 15, 10, rodapeTuvalcoCertificado, Onde::Area, 124, Estilo::Ajustado, 0, 0, 126, 9, Onde::Nenhum, 0, false},
        {"ex_impressao_guia_transito_tuvalco", 0, 136, 12, 15, 5, 76, 96, 115, 15, 9, rodapeGuiaTuvalco, Onde::Nenhum, 0, Estilo::Ajustado, 0, 0, 126, 5, Onde::Nenhum, 0, false, true},
    };
    return m;
}

// The items produtos(n) makes, in the order of their descriptions.
std::vector<Item> produtosOrdenados(int n)
{
    std::vector<Item> v;
    for (int i = 1; i <= n; ++i)
        v.push_back({QStringLiteral("ITEM %1").arg(i, 2, 10, QLatin1Char('0')), 1000.5 * i, double(i), QStringLiteral("CAIXAS")});
    return v;
}

class CertificadoItensTest : public CertificadoSanitarioTest {
protected:
    void SetUp() override
    {
        CertificadoSanitarioTest::SetUp();
        host("UPDATE NOVRA.CONFIG_NOVRA SET CALCULO_FATURAMENTO = NULL");
        host("UPDATE NOVRA_VEN.PARAMETROS SET IMPRIME_DADOS_CERTIFICADO = 0 WHERE CODIGO_EMPRESA = 1");
        sys::setSetting(QStringLiteral("certificado/sif_salvetrin"), QStringLiteral("999"));
        sys::setSetting(QStringLiteral("certificado/sif_ruvaldi"), QStringLiteral("777"));
    }

    // n items "ITEM 01" ... of products of their own whose codes run the other way (so the order
    // by product is the reverse of the order by description).
    std::vector<Item> produtos(int n, int comestivel = 1)
    {
        const std::vector<Item> v = produtosOrdenados(n);
        for (int i = 1; i <= n; ++i) {
            host(QStringLiteral("INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, ESPECIE_VOLUME, COMESTIVEL) "
                                "VALUES (:S, :C, :D, 'CAIXAS', :E)"),
                 {{"S", 1000 + i}, {"C", 500 - i}, {"D", v[size_t(i - 1)].descricao}, {"E", comestivel}});
            itemNota(5001, 500 - i, v[size_t(i - 1)].descricao, i, 1000.5 * i);
        }
        return v;
    }
    // The member configured in its column, the form opened, the memo typed and the document
    // printed by "&Imprime".
    std::vector<QString> imprimeMembro(const Membro &m, const QString &memo = QString())
    {
        configura(m.tipo ? QStringLiteral("IMPRIME_CERTIFICADO_INSPECAO") : QStringLiteral("IMPRIME_GUIA_TRANSITO"), QString::fromLatin1(m.nome));
        abre();
        form->Memo1->SetText(memo);
        if (QLatin1String(m.nome) == QLatin1String("ex_impressao_certificado_sanitario_hondarvo"))
            modal->expectClose(mrCancel);  // its preview, whichever button
        imprime(m.tipo);
        return paginas();
    }
};

// Writes items [de, ate) of v from the member's first line; their totals.
Totais escreveItens(Esperada &p, const Membro &m, const std::vector<Item> &v, size_t de, size_t ate)
{
    Totais t;
    for (size_t i = de; i < ate; ++i) {
        const int l = m.F + int(i - de);
        p.put(l, m.cDesc, v[i].descricao);
        p.put(l, m.cPeso, direita(milhar(v[i].peso, 3), m.lPeso));
        p.put(l, m.cQtd, direita(milhar(v[i].qtd, 2), m.lQtd));
        p.put(l, m.cVol, v[i].volume);
        t.peso += v[i].peso;
        t.qtd += v[i].qtd;
    }
    return t;
}
void continua(Esperada &p, Onde onde, int ultimo, int coluna, const Membro &m)
{
    if (onde == Onde::Nenhum)
        return;
    const int l = onde == Onde::Ultimo ? ultimo : onde == Onde::Abaixo ? ultimo + 1 : m.F + m.N;
    p.put(l, coluna, QStringLiteral("CONTINUA..."));
}
Esperada pagina(const Membro &m)
{
    Esperada p;
    p.colunas = m.colunas;
    return p;
}
// Style B's lines from `de` to the end of the item area: the text in lines filled with "*",
// then lines of "*".
void linhasB(Esperada &p, const Membro &m, int de, QString texto)
{
    for (int l = de; l < m.F + m.N; ++l) {
        const QString parte = texto.left(m.pecaLargura);
        texto.remove(0, m.pecaLargura);
        p.put(l, m.pecaCol, parte + QString(m.pecaLargura - int(parte.size()), '*'));
    }
}
// The fitted block from line `de`: 126 "*", "Obs:" and the memo in lines of 126 filled with "X",
// then lines of 126 "X", down to `ate`.
void linhasAjustadas(Esperada &p, const Membro &m, int de, int ate, const QString &memo)
{
    QString texto = QString(126, '*') + QStringLiteral("Obs:") + memo;
    for (int l = de; l <= ate; ++l) {
        QString parte = texto.left(126);
        texto.remove(0, 126);
        p.put(l, m.pecaCol, (parte + QString(126 - int(parte.size()), 'X')).trimmed());
    }
}

void confere(const std::vector<QString> &impressas, const std::vector<Esperada> &esperadas)
{
    ASSERT_EQ(impressas.size(), esperadas.size());
    for (size_t i = 0; i < impressas.size(); ++i)
        EXPECT_EQ(impressas[i].toStdString(), esperadas[i].texto().toStdString()) << "page " << i + 1;
}

// Every member with N item rows (one page, the block once, no "CONTINUA...", no closing line),
// N rows and an observation, and N + 1 rows (a second page with its own totals).
TEST_F(CertificadoItensTest, GoldenPagesOfEveryMember)
{
    const QString obs = QStringLiteral("PRODUTO INSPECIONADO");
    for (const Membro &m : membros()) {
        SCOPED_TRACE(m.nome);
        for (int caso = 0; caso < 3; ++caso) {
            SCOPED_TRACE(caso);
            host("DELETE FROM NOVRA_MAT.ITEM_NOTA_SERVICO");
            host("DELETE FROM NOVRA_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO > 1000");
            const int n = caso == 2 ? m.N + 1 : m.N;
            std::vector<Item> v = produtos(n);
            if (m.porProduto)
                std::reverse(v.begin(), v.end());
            const QString memo = caso == 1 ? obs : QString();
            const auto impressas = imprimeMembro(m, memo);
            std::vector<Esperada> e;
            if (m.estilo == Estilo::Ajustado && caso == 1) {
                // Two observation lines (150 characters): reserved at the foot of page 1, printed
                // again below the last item on page 2 and struck out to the area's end.
                Esperada p1 = pagina(m), p2 = pagina(m);
                const Totais t1 = escreveItens(p1, m, v, 0, size_t(m.N - 2));
                linhasAjustadas(p1, m, m.F + m.N - 2, m.F + m.N - 1, obs);
                m.bloco(p1, t1);
                continua(p1, m.ondeItem, m.F + m.N - 1, m.colItem, m);
                const Totais t2 = escreveItens(p2, m, v, size_t(m.N - 2), size_t(m.N));
                linhasAjustadas(p2, m, m.F + 2, m.F + m.N - 1, obs);
                m.bloco(p2, t2);
                e = {p1, p2};
            } else if (caso == 0 || (caso == 1 && m.estilo == Estilo::B && !m.quebraAntesObs)) {
                Esperada p1 = pagina(m);
                m.bloco(p1, escreveItens(p1, m, v, 0, size_t(m.N)));
                e = {p1};
                if (caso == 1) {
                    // The observation goes on on a page of its own: no totals there.
                    Esperada p2 = pagina(m);
                    continua(p1, m.ondeObs, m.F + m.N - 1, m.colObs, m);
                    e[0] = p1;
                    linhasB(p2, m, m.F, QStringLiteral("OBS: ") + obs);
                    m.bloco(p2, Totais{});
                    e.push_back(p2);
                }
            } else if (caso == 1) {
                // A full page breaks before the observation; the page that holds only it shows
                // its own totals, 0.
                Esperada p1 = pagina(m), p2 = pagina(m);
                m.bloco(p1, escreveItens(p1, m, v, 0, size_t(m.N)));
                continua(p1, m.ondeObs, m.F + m.N - 1, m.colObs, m);
                if (m.estilo == Estilo::A)
                    p2.put(m.F, m.pecaCol, obs);
                else
                    linhasB(p2, m, m.F, QStringLiteral("OBS: ") + obs);
                m.bloco(p2, Totais{});
                e = {p1, p2};
            } else {
                Esperada p1 = pagina(m), p2 = pagina(m);
                m.bloco(p1, escreveItens(p1, m, v, 0, size_t(m.N)));
                continua(p1, m.ondeItem, m.F + m.N - 1, m.colItem, m);
                const Totais t2 = escreveItens(p2, m, v, size_t(m.N), size_t(m.N + 1));
                if (m.estilo == Estilo::A)
                    p2.put(m.F + 1, m.fechaCol, QString(m.fechaQtd, '*'));
                else if (m.estilo == Estilo::B)
                    linhasB(p2, m, m.F + 1, QString());
                else
                    p2.put(m.F + 1, m.pecaCol, QString(126, '*'));
                m.bloco(p2, t2);
                e = {p1, p2};
            }
            confere(impressas, e);
        }
    }
}

// Observations of length 1, P, P + 1, 2P, 2P + 1, 3P and more than 3P after one item: style A
// (Quorvela, P = 126), the three pieces (Brascorne, P = 86), style B (Dorvinhal, W = 150) and
// the fitted block (Hondarvo, 126).
TEST_F(CertificadoItensTest, ObservationLengthsInEveryStyle)
{
    QString texto;
    for (int i = 0; i < 600; ++i)
        texto += QChar('a' + i % 26);
    const std::vector<Item> v = produtos(1);
    for (const char *nome : {"ex_impressao_certificado_sanitario_quorvela", "ex_impressao_certificado_sanitario_brascorne",
                             "ex_impressao_certificado_sanitario_dorvinhal", "ex_impressao_certificado_sanitario_hondarvo"}) {
        const Membro &m = *std::find_if(membros().begin(), membros().end(), [nome](const Membro &x) { return QLatin1String(x.nome) == QLatin1String(nome); });
        const int P = m.pecaLargura;
        for (int n : {1, P, P + 1, 2 * P, 2 * P + 1, 3 * P, 3 * P + 7}) {
            SCOPED_TRACE(std::string(nome) + " " + std::to_string(n));
            const QString memo = texto.left(n);
            const auto impressas = imprimeMembro(m, memo);
            Esperada p = pagina(m);
            m.bloco(p, escreveItens(p, m, v, 0, 1));
            if (m.estilo == Estilo::A) {
                // The closing line, then every piece that holds a typed character, at most three.
                p.put(m.F + 1, m.fechaCol, QString(m.fechaQtd, '*'));
                for (int k = 0; k < 3 && k * P < n; ++k)
                    p.put(m.F + 2 + k, m.pecaCol, memo.mid(k * P, P));
            } else if (m.estilo == Estilo::B) {
                linhasB(p, m, m.F + 1, QStringLiteral("OBS: ") + memo);
            } else {
                linhasAjustadas(p, m, m.F + 1, m.F + m.N - 1, memo);
            }
            confere(impressas, {p});
        }
    }
}

// A line break inside a piece prints as blanks: carriage return and line feed one blank each in
// the pieces and the fitted block; style B joins the lines with one.
TEST_F(CertificadoItensTest, ALineBreakInsideAPiecePrintsAsABlank)
{
    const std::vector<Item> v = produtos(1);
    const QString memo = QStringLiteral("CARNE\nRESFRIADA");
    struct Caso {
        const char *nome;
        int linha, coluna;
        QString texto;
    };
    for (const Caso &c : {Caso{"ex_impressao_certificado_sanitario_tuvalco", 13, 9, QStringLiteral("CARNE  RESFRIADA")},
                          Caso{"ex_impressao_guia_transito_kestrova_mirabuena", 13, 10, QStringLiteral("CARNE  RESFRIADA")},
                          Caso{"ex_impressao_guia_transito_dorvinhal", 16, 7, QStringLiteral("OBS: CARNE RESFRIADA") + QString(130, '*')},
                          Caso{"ex_impressao_certificado_sanitario_hondarvo", 13, 9, QStringLiteral("Obs:CARNE  RESFRIADA") + QString(106, 'X')}}) {
        SCOPED_TRACE(c.nome);
        const Membro &m = *std::find_if(membros().begin(), membros().end(), [&c](const Membro &x) { return QLatin1String(x.nome) == QLatin1String(c.nome); });
        const auto pg = imprimeMembro(m, memo);
        ASSERT_EQ(pg.size(), 1u);
        EXPECT_EQ(pg[0].section('\n', c.linha - 1, c.linha - 1).mid(c.coluna - 1).toStdString(), c.texto.toStdString());
    }
}

// Ruvaldi certificate: an edible note from line 15, 10 per page, weight at 72; an inedible one
// from line 12, 12 per page, weight at 76; the block starts at line 25 in both.
TEST_F(CertificadoItensTest, RuvaldiCertificatePageVariants)
{
    Membro m = membros()[6];
    ASSERT_STREQ(m.nome, "ex_impressao_certificado_sanitario_ruvaldi");
    for (int e : {1, 0}) {
        SCOPED_TRACE(e);
        host("DELETE FROM NOVRA_MAT.ITEM_NOTA_SERVICO");
        host("DELETE FROM NOVRA_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO > 1000");
        if (!e)
            m.F = 12, m.N = 12, m.cPeso = 76, m.cQtd = 96, m.cVol = 113;
        const std::vector<Item> v = produtos(m.N, e);
        const auto impressas = imprimeMembro(m);
        Esperada p = pagina(m);
        blocoRuvaldiCertificado(p, escreveItens(p, m, v, 0, size_t(m.N)), e == 1);
        confere(impressas, {p});
        EXPECT_EQ(impressas[0].section('\n', m.F - 1, m.F - 1).mid(e ? 71 : 75, 15).toStdString(), "      1.000,500");
        EXPECT_EQ(impressas[0].section('\n', 24, 24).mid(21, 3).toStdString(), "700");
    }
    // No item with a product: the message, a silent abort, nothing printed.
    host("DELETE FROM NOVRA_MAT.ITEM_NOTA_SERVICO");
    itemNota(5001, 999, QStringLiteral("Serviço"), 1, 1);
    spool.clear();
    for (const Membro &r : {membros()[6], membros()[7]}) {
        configura(r.tipo ? QStringLiteral("IMPRIME_CERTIFICADO_INSPECAO") : QStringLiteral("IMPRIME_GUIA_TRANSITO"), QString::fromLatin1(r.nome));
        abre();
        form->rgTipoDocumento->SetItemIndex(r.tipo);
        EXPECT_THROW(form->B_VisualizaClick(form->B_Imprime), EAbort);
        EXPECT_EQ(dialogs->lastText(), "Não há produtos para imprimir!");
        EXPECT_FALSE(form->RDprint1->Aberto());
        EXPECT_TRUE(spool.isEmpty());
    }
}

// A seal time of 00:00 is left out by the Ruvaldi blocks and Brascorne's footer, printed by the
// shared blocks; the Kestrova Mirabuena block with D prints the plate after "Rodoviário - ".
TEST_F(CertificadoItensTest, SealTimeZeroAndTheMirabuenaPlate)
{
    produtos(1);
    struct Caso {
        const char *nome;
        int tipo, linha, coluna;
        QString texto;  // empty: nothing there
    };
    const std::vector<Caso> casos = {
        {"ex_impressao_certificado_sanitario_ruvaldi", 1, 31, 33, QString()},
        {"ex_ImpressaoGuiaTransitoRuvaldi", 0, 32, 33, QString()},
        {"ex_impressao_certificado_sanitario_brascorne", 1, 30, 24, QString()},
        {"ex_impressao_certificado_sanitario_quorvela", 1, 30, 47, QStringLiteral("00:00:00")},
        {"ex_impressao_guia_transito_salvetrin", 0, 31, 38, QStringLiteral("00:00:00")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        configura(c.tipo ? QStringLiteral("IMPRIME_CERTIFICADO_INSPECAO") : QStringLiteral("IMPRIME_GUIA_TRANSITO"), QString::fromLatin1(c.nome));
        abre();
        form->AdrockDateTimeEdit3->setTime(QTime(0, 0));
        imprime(c.tipo);
        const QString linha = paginas().at(0).section('\n', c.linha - 1, c.linha - 1);
        if (c.texto.isEmpty())
            EXPECT_TRUE(linha.mid(c.coluna - 1, 8).trimmed().isEmpty()) << linha.toStdString();
        else
            EXPECT_EQ(linha.mid(c.coluna - 1, 8).toStdString(), c.texto.toStdString());
    }
    host("UPDATE NOVRA_VEN.PARAMETROS SET IMPRIME_DADOS_CERTIFICADO = 1 WHERE CODIGO_EMPRESA = 1");
    configura(QStringLiteral("IMPRIME_GUIA_TRANSITO"), QStringLiteral("ex_impressao_guia_transito_kestrova_mirabuena"));
    abre();
    imprime(0);
    EXPECT_EQ(paginas().at(0).section('\n', 28, 28).mid(20, 20).toStdString(), "Rodoviário - ABC1D23");
}

// With "METODO_C" the Quorvela certificate's items start on line 13, K = -10, and its block
// prints the weight at 66; the Kestrova permit's on line 11, K = -5, 12 to a page.
TEST_F(CertificadoItensTest, MethodCMovesTheItemArea)
{
    host("UPDATE NOVRA.CONFIG_NOVRA SET CALCULO_FATURAMENTO = 'METODO_C'");
    produtos(12);
    Membro quorvela = membros()[0], kestrova = membros()[1];
    quorvela.F = 13, quorvela.cDesc = 5, quorvela.cPeso = 66, quorvela.cQtd = 87, quorvela.cVol = 103;
    kestrova.F = 11, kestrova.N = 12, kestrova.cDesc = 10, kestrova.cPeso = 71, kestrova.cQtd = 92, kestrova.cVol = 108;
    const auto q = imprimeMembro(quorvela);
    ASSERT_EQ(q.size(), 2u);
    EXPECT_EQ(q[0].section('\n', 12, 12).mid(4, 7).toStdString(), "ITEM 01");
    EXPECT_EQ(q[0].section('\n', 12, 12).mid(65, 15).toStdString(), "      1.000,500");
    EXPECT_EQ(q[0].section('\n', 21, 21).mid(114, 11).toStdString(), "CONTINUA...");
    EXPECT_EQ(q[0].section('\n', 22, 22).mid(65, 15).toStdString(), peso15(55027.5).toStdString());
    const auto k = imprimeMembro(kestrova);
    ASSERT_EQ(k.size(), 1u);
    Esperada p = pagina(kestrova);
    escreveItens(p, kestrova, produtosOrdenados(12), 0, 12);
    for (int l = 11; l <= 22; ++l)
        EXPECT_EQ(k[0].section('\n', l - 1, l - 1).toStdString(), p.linhas[l].toStdString()) << l;
}

// The Salvetrin permit's own "CONTINUA..." columns: a page filled by the closing line breaks
// before the first piece at K + 100; one filled by the first piece breaks before the second at
// K + 90.
TEST_F(CertificadoItensTest, SalvetrinContinuesBeforeEachPiece)
{
    const Membro &m = membros()[3];
    const QString memo = QString(119, 'a') + QStringLiteral("bb");
    for (int n : {9, 8}) {
        SCOPED_TRACE(n);
        host("DELETE FROM NOVRA_MAT.ITEM_NOTA_SERVICO");
        host("DELETE FROM NOVRA_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO > 1000");
        const std::vector<Item> v = produtos(n);
        const auto impressas = imprimeMembro(m, memo);
        Esperada p1 = pagina(m), p2 = pagina(m);
        m.bloco(p1, escreveItens(p1, m, v, 0, size_t(n)));
        p1.put(14 + n, 5, QString(74, '*'));
        if (n == 9) {
            p1.put(22, -3 + 100, QStringLiteral("CONTINUA..."));
            p2.put(14, 12, QString(119, 'a'));
            p2.put(15, 12, QStringLiteral("bb"));
        } else {
            p1.put(23, 12, QString(119, 'a'));
            p1.put(21, -3 + 90, QStringLiteral("CONTINUA..."));
            p2.put(14, 12, QStringLiteral("bb"));
        }
        m.bloco(p2, Totais{});
        confere(impressas, {p1, p2});
    }
}

// The Ruvaldi blocks' mark and transport texts: the note's MARCA when it has one (with D, also
// MARCA, " - S.I.F " and the company's SIF), and the transport by the D switch, the means of
// transport and the plate; the Tuvalco permit's origin falls back to "S.I.F " and the SIF.
TEST_F(CertificadoItensTest, RuvaldiMarkAndTransportTextsAndTheTuvalcoOrigin)
{
    produtos(1);
    struct Caso {
        int dados;
        const char *marca, *meio, *placa;
        QString linha28, linha29, linha30;  // column 33 of lines L + 3, L + 4, L + 5
    };
    const std::vector<Caso> casos = {
        {0, "BOI GORDO", "CAMINHAO BAU", "ABC1D23", "BOI GORDO", kOrigemSif, "CAMINHAO BAU - ABC1D23"},
        {1, "BOI GORDO", "CAMINHAO BAU", "ABC1D23", "BOI GORDO", "BOI GORDO - S.I.F 1234", "RODOVIARIO - CAMINHAO BAU - ABC1D23"},
        {1, nullptr, "", "", "SIF 777", "- S.I.F 1234", "RODOVIARIO"},  // MARCA " " (trimmed here)
        {0, nullptr, "", "ABC1D23", "SIF 777", kOrigemSif, "RODOVIARIO - ABC1D23"},
        {0, nullptr, "  ", "ABC1D23", "SIF 777", kOrigemSif, "RODOVIARIO - ABC1D23"},  // blanks count as no means of transport
        {0, nullptr, "CAMINHAO BAU", "", "SIF 777", kOrigemSif, "CAMINHAO BAU"},
        {0, nullptr, "", "", "SIF 777", kOrigemSif, ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.linha30.toStdString());
        host("UPDATE NOVRA_VEN.PARAMETROS SET IMPRIME_DADOS_CERTIFICADO = :D WHERE CODIGO_EMPRESA = 1", {{"D", c.dados}});
        host("UPDATE NOVRA_MAT.NOTA_SAIDA SET MARCA = :M WHERE SEQUENCIAL_NOTA_SAIDA = 5001", {{"M", c.marca ? QVariant(QString::fromLatin1(c.marca)) : QVariant()}});
        configura(QStringLiteral("IMPRIME_CERTIFICADO_INSPECAO"), QStringLiteral("ex_impressao_certificado_sanitario_ruvaldi"));
        abre();
        form->edMeioTransporte->SetText(QString::fromLatin1(c.meio));
        form->edPlaca->SetText(QString::fromLatin1(c.placa));
        imprime(1);
        const QString p = paginas().at(0);
        auto em = [&p](int linha) { return p.section('\n', linha - 1, linha - 1).mid(32, 56).trimmed().toStdString(); };
        EXPECT_EQ(em(28), c.linha28.toStdString());
        EXPECT_EQ(em(29), c.linha29.toStdString());
        EXPECT_EQ(em(30), c.linha30.toStdString());
    }
    host("UPDATE NOVRA_FIS.EMPRESA SET ESTABELECIMENTO_ORIGEM = NULL WHERE CODIGO_EMPRESA = 1");
    const auto pg = imprimeMembro(membros()[13]);
    EXPECT_EQ(pg.at(0).section('\n', 31, 31).mid(34, 10).toStdString(), "S.I.F 1234");
}

// Tuvalco: 11 items and an observation: the closing row on line 22, a break before the first
// piece with "CONTINUA..." on line 21 (the last item line), the piece on line 11 of page 2.
TEST_F(CertificadoItensTest, TuvalcoElevenItemsAndAnObservation)
{
    const Membro &m = membros()[8];
    ASSERT_STREQ(m.nome, "ex_impressao_certificado_sanitario_tuvalco");
    const std::vector<Item> v = produtos(11);
    const auto impressas = imprimeMembro(m, QStringLiteral("CARNE BOVINA"));
    Esperada p1 = pagina(m), p2 = pagina(m);
    rodapeTuvalcoCertificado(p1, escreveItens(p1, m, v, 0, 11));
    p1.put(22, 9, QString(73, '*'));
    p1.put(21, 124, QStringLiteral("CONTINUA..."));
    p2.put(11, 9, QStringLiteral("CARNE BOVINA"));
    rodapeTuvalcoCertificado(p2, Totais{});
    confere(impressas, {p1, p2});
}

// Brascorne: a description of 60 characters prints its first 50.
TEST_F(CertificadoItensTest, BrascorneCutsTheDescription)
{
    const QString longa = QString(50, 'D') + QStringLiteral("0123456789");
    itemNota(5001, 103, longa, 2, 25);
    const auto pg = imprimeMembro(membros()[11]);
    ASSERT_EQ(pg.size(), 1u);
    EXPECT_EQ(pg[0].section('\n', 11, 11).mid(3, 51).toStdString(), QString(50, 'D').toStdString() + " ");
    EXPECT_EQ(form->RDprint1->TamanhoQteColunas, 94);
    EXPECT_EQ(form->RDprint1->FonteTamanhoPadrao, TFonteTamanho::S10cpp);
}

// The sender and shipper rule: a note of the company whose legal name is the town name set for
// the Tuvalco plants sends as company 3 and ships as the Tuvalco firm, in the Tuvalco
// certificate, Hondarvo's and the Tuvalco permit; Tuvalco Norte keeps its fixed sender.
TEST_F(CertificadoItensTest, TheTuvalcoSenderAndShipperRule)
{
    host("UPDATE NOVRA_FIS.EMPRESA SET RAZAO_SOCIAL = 'VILA TUVALCO' WHERE CODIGO_EMPRESA = 1");
    host("INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (3, 'TUVALCO ALIMENTOS S.A.')");
    produtos(1);
    struct Caso {
        int membro, lRemetente, cRemetente, lEmbarcador, cEmbarcador;
    };
    for (const QString &cidade : {QStringLiteral("VILA TUVALCO"), QStringLiteral("OUTRA CIDADE"), QString()}) {
        sys::setSetting(QStringLiteral("certificado/cidade_tuvalco"), cidade);
        const bool regra = cidade == QLatin1String("VILA TUVALCO");
        for (const Caso &c : {Caso{8, 26, 86, 28, 86}, Caso{12, 26, 86, 28, 86}, Caso{13, 29, 84, 32, 86}}) {
            const Membro &m = membros()[size_t(c.membro)];
            SCOPED_TRACE(std::string(m.nome) + " " + cidade.toStdString());
            const auto pg = imprimeMembro(m);
            EXPECT_EQ(pg.back().section('\n', c.lRemetente - 1, c.lRemetente - 1).mid(c.cRemetente - 1).toStdString(),
                      regra ? "TUVALCO ALIMENTOS S.A." : "VILA TUVALCO");
            EXPECT_EQ(pg.back().section('\n', c.lEmbarcador - 1, c.lEmbarcador - 1).mid(c.cEmbarcador - 1).toStdString(),
                      regra ? "FRIGORIFICO TUVALCO LTDA" : "VILA TUVALCO");
        }
        const auto norte = imprimeMembro(membros()[9]);
        EXPECT_EQ(norte.back().section('\n', 25, 25).mid(85).toStdString(), "OSTRAVELENSE DISTRIBUIDORA LTDA");
        EXPECT_EQ(norte.back().section('\n', 27, 27).mid(85).toStdString(), "VILA TUVALCO");
    }
    // Without a company 3 the sender is empty.
    sys::setSetting(QStringLiteral("certificado/cidade_tuvalco"), QStringLiteral("VILA TUVALCO"));
    host("DELETE FROM NOVRA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 3");
    const auto pg = imprimeMembro(membros()[8]);
    EXPECT_TRUE(pg.back().section('\n', 25, 25).mid(85).trimmed().isEmpty());
}

// Hondarvo opens in the preview even from "&Imprime"; with an empty memo and 5 items the closing
// row of 126 asterisks is on line 16.
TEST_F(CertificadoItensTest, HondarvoAlwaysPreviews)
{
    const Membro &m = membros()[12];
    const std::vector<Item> v = produtos(5);
    const auto impressas = imprimeMembro(m);
    EXPECT_EQ(modal->pending(), 0) << "the preview window was shown";
    EXPECT_TRUE(spool.isEmpty());
    EXPECT_TRUE(form->RDprint1->OpcoesPreview.Preview);
    Esperada p = pagina(m);
    rodapeTuvalcoCertificado(p, escreveItens(p, m, v, 0, 5));
    p.put(16, 9, QString(126, '*'));
    confere(impressas, {p});
}

// Hondarvo with a memo of three letters: 3 items leave the asterisks on line 14, "Obs:" and the
// letters and 119 "X" on line 15 and strike-out lines on 16 to 22; 10 items put the two lines on
// 21 and 22; an eleventh starts page 2 after "CONTINUA..." on line 23, with the observation again
// below its items.
TEST_F(CertificadoItensTest, HondarvoFitsTheObservation)
{
    const Membro &m = membros()[12];
    for (int n : {3, 10, 11}) {
        SCOPED_TRACE(n);
        host("DELETE FROM NOVRA_MAT.ITEM_NOTA_SERVICO");
        host("DELETE FROM NOVRA_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO > 1000");
        const std::vector<Item> v = produtos(n);
        const auto impressas = imprimeMembro(m, QStringLiteral("abc"));
        Esperada p1 = pagina(m);
        const Totais t1 = escreveItens(p1, m, v, 0, size_t(std::min(n, 10)));
        if (n == 3) {
            p1.put(14, 9, QString(126, '*'));
            p1.put(15, 9, QStringLiteral("Obs:abc") + QString(119, 'X'));
            for (int l = 16; l <= 22; ++l)
                p1.put(l, 9, QString(126, 'X'));
        } else {
            p1.put(21, 9, QString(126, '*'));
            p1.put(22, 9, QStringLiteral("Obs:abc") + QString(119, 'X'));
        }
        rodapeTuvalcoCertificado(p1, t1);
        std::vector<Esperada> e = {p1};
        if (n == 11) {
            e[0].put(23, 124, QStringLiteral("CONTINUA..."));
            Esperada p2 = pagina(m);
            const Totais t2 = escreveItens(p2, m, v, 10, 11);
            linhasAjustadas(p2, m, 12, 22, QStringLiteral("abc"));
            rodapeTuvalcoCertificado(p2, t2);
            e.push_back(p2);
        }
        confere(impressas, e);
    }
}

// A trimmed memo of 123 characters makes an observation of 253 (three lines): inside the item
// loop all three print, the last holding the memo's last character and 125 "X".
TEST_F(CertificadoItensTest, TheFittedBlocksLastCharacterPrintsInsideTheLoop)
{
    const Membro &m = membros()[12];
    const QString memo = QString(122, 'm') + QStringLiteral("Z");
    const std::vector<Item> v = produtos(9);
    const auto impressas = imprimeMembro(m, QStringLiteral("  ") + memo + QStringLiteral("  "));
    Esperada p = pagina(m);
    rodapeTuvalcoCertificado(p, escreveItens(p, m, v, 0, 9));
    linhasAjustadas(p, m, 20, 22, memo);
    EXPECT_EQ(p.linhas[22].mid(8).toStdString(), (QStringLiteral("Z") + QString(125, 'X')).toStdString());
    confere(impressas, {p});
}

// The Tuvalco permit prints its items by product code and wraps the item query once per print;
// with a two-line observation page 1 holds 13 items and the observation on lines 25 and 26.
TEST_F(CertificadoItensTest, TheTuvalcoPermitOrdersByProduct)
{
    const Membro &m = membros()[13];
    std::vector<Item> v = produtos(14);
    std::reverse(v.begin(), v.end());
    const auto impressas = imprimeMembro(m, QStringLiteral("CARNE"));
    Esperada p1 = pagina(m), p2 = pagina(m);
    const Totais t1 = escreveItens(p1, m, v, 0, 13);
    linhasAjustadas(p1, m, 25, 26, QStringLiteral("CARNE"));
    rodapeGuiaTuvalco(p1, t1);
    const Totais t2 = escreveItens(p2, m, v, 13, 14);
    linhasAjustadas(p2, m, 13, 26, QStringLiteral("CARNE"));
    rodapeGuiaTuvalco(p2, t2);
    confere(impressas, {p1, p2});
    EXPECT_TRUE(form->Q_Relatorio->SQL.Text().startsWith(QStringLiteral("SELECT * FROM ( ")));
    imprime(0);
    EXPECT_EQ(form->Q_Relatorio->SQL.Text().count(QStringLiteral("ORDER BY PRODUTO")), 2);
    confere(paginas(), {p1, p2});
}

// Two customers and two destinations: "DIVERSOS" in the footer, where the table says.
TEST_F(CertificadoItensTest, DiversosInTheFooters)
{
    nota(5003, 700, 1, 11);
    itemNota(5001, 103, QStringLiteral("A"), 1, 1);
    itemNota(5003, 103, QStringLiteral("B"), 1, 1);
    // The item query of one note never mixes customers: the layout is run on two notes' rows.
    configura(QStringLiteral("IMPRIME_GUIA_TRANSITO"), QStringLiteral("ex_impressao_guia_transito_tuvalco"));
    abre();
    form->Q_Relatorio->SQL.SetText(form->Q_Relatorio->SQL.Text().replace(QStringLiteral("NOTA.SEQUENCIAL_NOTA_SAIDA = :NOTA_SAIDA"),
                                                                          QStringLiteral("NOTA.SEQUENCIAL_NOTA_SAIDA IN (:NOTA_SAIDA, 5003)")));
    form->Q_Relatorio->ParamByName(QStringLiteral("NOTA_SAIDA"))->SetValue(5001);
    form->Q_Relatorio->Open();
    form->RDprint1->TamanhoQteColunas = 136;
    form->RDprint1->Abrir();
    Form *ref = form;
    ex_impressao_guia_transito_tuvalco(&ref);
    EXPECT_TRUE(form->ImprimeDiversos);
    const QString p = form->RDprint1->PageText(1);
    form->RDprint1->Descartar();
    EXPECT_EQ(p.section('\n', 30, 30).mid(83).toStdString(), "DIVERSOS");
    EXPECT_EQ(p.section('\n', 33, 33).mid(83, 2).toStdString(), "  ");
    EXPECT_EQ(p.section('\n', 33, 33).mid(85).toStdString(), "DIVERSOS");
}

// Every certificate and permit name of the exported print entries: each configured name prints
// its own layout through the form (a page unlike every other's), a name of another letter case
// or of another document kind reaches none.
TEST_F(CertificadoItensTest, EveryCertificateAndPermitNamePrintsItsOwnLayout)
{
    const QStringList certificados = {
        "ex_impressao_certificado_sanitario_tuvalco", "ex_impressao_certificado_sanitario_tuvalconorte", "ex_impressao_certificado_sanitario_hondarvo",
        "ex_impressao_certificado_sanitario_ruvaldi", "ex_impressao_certificado_sanitario_masquedo", "ex_impressao_certificado_sanitario_masquedo_sorvanta",
        "ex_impressao_certificado_sanitario_masquedo_orlandil", "ex_ImpressaoCertificadoSanitarioMasquedoTrevala", "ex_impressao_certificado_sanitario_vantrelo",
        "ex_impressao_certificado_sanitario_brascorne", "ex_impressao_certificado_sanitario_ernosta", "ex_impressao_certificado_sanitario_dorvinhal",
        "ex_impressao_certificado_sanitario_quorvela", "ex_impressao_certificado_sanitario_vacorina", "ex_impressao_certificado_sanitario_avulso_tlwbeef",
        "ex_impressao_certificado_sanitario_kvd_alimentos"};
    const QStringList guias = {
        "ex_impressao_guia_transito_tuvalco", "ex_impressao_guia_transito_fonsequi", "ex_ImpressaoGuiaTransitoRuvaldi",
        "ex_impressao_guia_transito_masquedo", "ex_impressao_guia_transito_masquedo_sorvanta", "ex_ImpressaoGuiaTransitoMasquedoTrevala",
        "ex_impressao_guia_transito_salvetrin", "ex_impressaoGuiaTransitoKestrova", "ex_impressao_guia_transito_kestrova_mirabuena",
        "ex_impressao_guia_transito_trevala", "ex_impressao_guia_transito_dorvinhal", "ex_impressao_guia_transito_vacorina",
        "ex_impressao_guia_transito_avulso_tlwbeef", "ex_impressao_guia_transito_kvd_alimentos"};
    ASSERT_EQ(certificados.size() + guias.size(), 30);
    // The entries this build holds are names of those 30, each exported.
    const QStringList todos = certificados + guias;
    for (const QString &n : ExportacoesImpressaoCertificado()) {
        EXPECT_TRUE(todos.contains(n)) << n.toStdString();
        EXPECT_NE(ExportacaoPropria(n), nullptr) << n.toStdString();
    }
    produtos(3);
    std::set<std::string> vistas;
    for (int tipo : {1, 0})
        for (const QString &nome : tipo ? certificados : guias) {
            if (!ExportacoesImpressaoCertificado().contains(nome))
                continue;
            SCOPED_TRACE(nome.toStdString());
            configura(tipo ? QStringLiteral("IMPRIME_CERTIFICADO_INSPECAO") : QStringLiteral("IMPRIME_GUIA_TRANSITO"), nome);
            abre();
            form->Memo1->SetText(nome);  // the name in the observation, so each page is its own
            const size_t antes = dialogs->shown.size();
            if (nome == QLatin1String("ex_impressao_certificado_sanitario_hondarvo"))
                modal->expectClose(mrCancel);
            imprime(tipo);
            EXPECT_EQ(dialogs->shown.size(), antes) << "no refusal";
            ASSERT_GE(form->RDprint1->PageCount(), 1);
            QString texto;
            for (const QString &p : paginas())
                texto += p;
            EXPECT_TRUE(vistas.insert(texto.toStdString()).second);
            // In another letter case it reaches none.
            configura(tipo ? QStringLiteral("IMPRIME_CERTIFICADO_INSPECAO") : QStringLiteral("IMPRIME_GUIA_TRANSITO"), nome.toUpper());
            imprime(tipo);
            EXPECT_EQ(dialogs->lastText(), tipo ? "Não foi possível executar a impressão do(s) certificado(s) sanitário!"
                                                : "Não foi possível executar a impressão da(s) guia(s) de transito!");
        }
    // No other export of the module is a certificate or permit entry.
    for (const char *outro : {"ex_impressao_nota_saida_masquedo", "ex_impressao_duplicata_hondarvo", "ex_impressao_boleto_quorvela", "DBSync"}) {
        EXPECT_FALSE(ExportacoesImpressaoCertificado().contains(QString::fromLatin1(outro)));
        EXPECT_THROW(ChamaExportacaoCertificado(QString::fromLatin1(outro), nullptr), ErroCarregandoDll);
    }
    EXPECT_GE(vistas.size(), 19u);
}

// The fourteen entries are found by their exact names.
TEST_F(CertificadoItensTest, TheFourteenExportsAreFoundByTheirExactNames)
{
    const std::vector<std::pair<const char *, void *>> exportacoes = {
        {"ex_impressao_certificado_sanitario_quorvela", reinterpret_cast<void *>(&ex_impressao_certificado_sanitario_quorvela)},
        {"ex_impressao_certificado_sanitario_dorvinhal", reinterpret_cast<void *>(&ex_impressao_certificado_sanitario_dorvinhal)},
        {"ex_impressao_certificado_sanitario_ruvaldi", reinterpret_cast<void *>(&ex_impressao_certificado_sanitario_ruvaldi)},
        {"ex_impressaoGuiaTransitoKestrova", reinterpret_cast<void *>(&ex_impressaoGuiaTransitoKestrova)},
        {"ex_impressao_guia_transito_kestrova_mirabuena", reinterpret_cast<void *>(&ex_impressao_guia_transito_kestrova_mirabuena)},
        {"ex_impressao_guia_transito_salvetrin", reinterpret_cast<void *>(&ex_impressao_guia_transito_salvetrin)},
        {"ex_impressao_guia_transito_dorvinhal", reinterpret_cast<void *>(&ex_impressao_guia_transito_dorvinhal)},
        {"ex_ImpressaoGuiaTransitoRuvaldi", reinterpret_cast<void *>(&ex_ImpressaoGuiaTransitoRuvaldi)},
        {"ex_impressao_certificado_sanitario_tuvalco", reinterpret_cast<void *>(&ex_impressao_certificado_sanitario_tuvalco)},
        {"ex_impressao_certificado_sanitario_tuvalconorte", reinterpret_cast<void *>(&ex_impressao_certificado_sanitario_tuvalconorte)},
        {"ex_impressao_certificado_sanitario_vantrelo", reinterpret_cast<void *>(&ex_impressao_certificado_sanitario_vantrelo)},
        {"ex_impressao_certificado_sanitario_brascorne", reinterpret_cast<void *>(&ex_impressao_certificado_sanitario_brascorne)},
        {"ex_impressao_certificado_sanitario_hondarvo", reinterpret_cast<void *>(&ex_impressao_certificado_sanitario_hondarvo)},
        {"ex_impressao_guia_transito_tuvalco", reinterpret_cast<void *>(&ex_impressao_guia_transito_tuvalco)},
    };
    for (const auto &e : exportacoes) {
        const QString nome = QString::fromLatin1(e.first);
        EXPECT_EQ(ExportacaoPropria(nome), e.second) << e.first;
        EXPECT_TRUE(ExportacoesImpressaoCertificado().contains(nome)) << e.first;
    }
}

}  // namespace
