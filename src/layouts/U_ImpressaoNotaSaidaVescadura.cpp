#include "layouts/U_ImpressaoNotaSaidaVescadura.h"

#include "billing/U_nota_faturada.h"
#include "db/Database.h"
#include "framework/UnidadeTrabalho.h"
#include "layouts/NotaAvulsaTexto.h"
#include "layouts/NotaSaidaTexto.h"
#include "module/Rotinas.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"
#include "sys/Settings.h"
#include "vcl/Forms.h"

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

namespace {

const QString kTag = QStringLiteral("6467");
const QString kMoeda = QStringLiteral("###,###,##0.00");
const int kPrimeiraLinha = 21;    // the first row of the first form
const int kLinhaContinua = 22;    // the first line of a continuation form
const int kCapacidade = 16;       // lines of rows on a form, one fewer once a total was brought forward
const int kLinhaObservacao = 33;  // the line above the first observation
// The third and fourth bills' values end at column 98, the widest field: the printer cuts text at
// the page edge.
const int kColunas = 98;

// The form's own note list, with a load-list item of goods or export; the recipient's address
// from the note's rural property where it names one.
QString sqlNotas(const QString &base, const QString &binds)
{
    return QStringLiteral(
               "SELECT /*PRG #6467*/ N.SEQUENCIAL_NOTA_SAIDA, N.NOTA_SAIDA, N.SITUACAO, N.CODIGO_EMPRESA, N.SEQUENCIAL_PEDIDO,\n"
               "       N.DATA_SAIDA, N.DATA_EMISSAO, N.TOTAL_PRODUTOS, N.VALOR_TOTAL, N.OBSERVACOES, N.FRETE, N.DESPESAS_ACESSORIAS,\n"
               "       N.OBSERVACOES_CORPO, N.QUANTIDADE_VOLUMES, N.ESPECIE_VOLUMES, N.MARCA, N.TIPO_FRETE, N.PESO_BRUTO, N.PESO_LIQUIDO,\n"
               "       C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE,\n"
               "       DECODE(PR.ID_PROPRIEDADE_RURAL, NULL, C.ENDERECO || ' ' || C.NUMERO, PR.NOME || '-' || PR.ENDERECO) ENDERECO_CLIENTE,\n"
               "       DECODE(PR.ID_PROPRIEDADE_RURAL, NULL, C.BAIRRO, ' ') BAIRRO_CLIENTE, NOVRA.SO_NUMERO(C.CGC) CGC_CLIENTE,\n"
               "       DECODE(PR.ID_PROPRIEDADE_RURAL, NULL, C.INSCRICAO_ESTADUAL, PR.INSCRICAO_ESTADUAL) INSCRICAO_ESTADUAL_CLIENTE,\n"
               "       DECODE(PR.ID_PROPRIEDADE_RURAL, NULL, C.FONE, PR.TELEFONE) FONE_CLIENTE,\n"
               "       DECODE(PR.ID_PROPRIEDADE_RURAL, NULL, C.CIDADE, PR.CIDADE) CIDADE_CLIENTE,\n"
               "       DECODE(PR.ID_PROPRIEDADE_RURAL, NULL, C.CEP, PR.CEP) CEP_CLIENTE,\n"
               "       DECODE(PR.ID_PROPRIEDADE_RURAL, NULL, C.UF, PR.UF) UF_CLIENTE, C.TIPO_PESSOA, C.SUFRAMA,\n"
               "       NS.SEQUENCIAL_TRANSPORTADORA, N.RAZAO_SOCIAL_TRANSPORTADORA, NVL(R.NOME_MOTORISTA, F.NOME) NOME_MOTORISTA,\n"
               "       N.RAZAO_SOCIAL_TRANSPORTADORA || ' - ' || NVL(R.NOME_MOTORISTA, F.NOME) TRANSPORTATORA_E_MOTORISTA,\n"
               "       T.ENDERECO || ' ' || T.NUMERO ENDERECO_TRANSPORTADORA, T.BAIRRO BAIRRO_TRANSPORTADORA, N.CIDADE_TRANSPORTADORA,\n"
               "       N.UF_TRANSPORTADORA, NOVRA.SO_NUMERO(N.CGC_TRANSPORTADORA) CGC_TRANSPORTADORA, N.INSCRICAO_ESTADUAL_TRANSP,\n"
               "       P.PEDIDO_CLIENTE, P.OBSERVACAO_NOTA, N.NUMERO_PEDIDO, N.PLACA_VEICULO, N.CODIGO_NATUREZA_OPERACAO,\n"
               "       N.DESCRICAO_NATUREZA_OPERACAO, N.BASE_ICMS, N.IMPOSTO_ICMS, N.VALOR_TOTAL_IPI\n"
               "  FROM (%1\n"
               "   AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA IN (%2)) N\n"
               "  JOIN NOVRA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA\n"
               "  JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE\n"
               "  LEFT JOIN NOVRA_COOP.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = NS.ID_PROPRIEDADE_RURAL\n"
               "  LEFT JOIN NOVRA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = NS.SEQUENCIAL_TRANSPORTADORA\n"
               "  LEFT JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
               "  LEFT JOIN NOVRA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = NVL(P.SEQUENCIAL_ROMANEIO, NS.SEQUENCIAL_ROMANEIO)\n"
               "  LEFT JOIN NOVRA_RH.FUNCIONARIO F ON F.CODIGO_FUNCIONARIO = R.CODIGO_MOTORISTA\n"
               // Once per note, however many such items its load list holds.
               " WHERE EXISTS (SELECT 1 FROM NOVRA_VEN.ITEM_ROMANEIO I WHERE I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA\n"
               "                  AND I.TIPO_ITEM IN ('GE','EX'))\n"
               " ORDER BY N.NOTA_SAIDA")
        .arg(base.trimmed(), binds);
}

// What is written back for a printed note once the document was handed over.
struct Gravacao {
    double nota, empresa, pedido, numero;
};

class Vescadura {
public:
    explicit Vescadura(TF_Nota_Faturada *f) : F(f), P(f->RDprint3) {}
    void executa();

private:
    TF_Nota_Faturada *F;
    TRDprint *P;
    double estimativa = 0;  // the note's lines of rows
    int contadas = 0;       // lines of rows counted in the note
    int naPagina = 0;       // lines of rows counted on the current form
    bool trazido = false;   // a total was brought forward in this note
    bool pendente = false;  // a carried total waits for the next row
    int linha = 0;
    double total = 0;
    QString documento;

    TField *n(const char *c) const { return F->Q_Imprime_Nota->FieldByName(QString::fromLatin1(c)); }
    QString s(const char *c) const { return n(c)->AsString(); }
    double d(const char *c) const { return n(c)->AsFloat(); }

    void nota();
    void cabecalho();
    void titulos();
    double multiplicador();
    void itens();
    void mudaPagina();
    void pedidoERegistro();
    void observacoes();
    void totais();
    void numera(const Gravacao &g);
    void grava(const Gravacao &g);
};

QString data(TField *f) { return f->IsNull() ? QString() : f->AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy")); }

// The lines a row takes: one, and one or two more for the product's observation.
int linhasDaLinha(TQuery *it)
{
    TField *obs = it->FieldByName(QStringLiteral("OBSERVACAO_PRODUTO"));
    if (obs->IsNull())
        return 1;
    return obs->AsString().size() <= 55 ? 2 : 3;
}

void Vescadura::executa()
{
    const QString base = F->sql_impressao;
    TQuery *q = F->Q_Imprime_Nota;
    // The numbers are taken under the lock and stored with the notes in one unit of work that
    // is confirmed only once the document was handed over: a failing page, spooler or write-back
    // leaves counter, notes, titles and movements as they were, the lock free and the
    // connection's other work open.
    // Begun at the first number taken, so a run of reprints holds nothing while it prints.
    std::optional<UnidadeTrabalho> trabalho;
    auto comeca = [&trabalho, q] {
        if (!trabalho)
            trabalho.emplace(q->database(), QStringLiteral("IMPRESSAO_VESCADURA"));
    };
    std::map<double, double> proxima;  // per company
    std::vector<Gravacao> gravacoes;
    bool numerada = false;
    layout::TrabalhoDaLista t;
    t.colunas = kColunas;
    t.fonte = TFonteTamanho::S12cpp;
    t.numeroProprio = [&] {
        // A printed note keeps its number.
        if (s("SITUACAO") == QLatin1String("I"))
            return d("NOTA_SAIDA");
        const double empresa = d("CODIGO_EMPRESA");
        auto p = proxima.find(empresa);
        if (p == proxima.end()) {
            comeca();
            p = proxima.emplace(empresa, layout::ProximoNumeroFormulario(kTag, empresa, true)).first;
        }
        const double numero = layout::PulaSeisZeros(p->second);
        p->second = numero + 1;
        numerada = true;
        return numero;
    };
    t.nota = [&](double numero) {
        const Gravacao g{d("SEQUENCIAL_NOTA_SAIDA"), d("CODIGO_EMPRESA"), d("SEQUENCIAL_PEDIDO"), numero};
        // Numbered before its page, which shows the titles under their new numbers.
        if (numerada)
            numera(g);
        numerada = false;
        nota();
        gravacoes.push_back(g);
    };
    t.entregue = [&] {
        comeca();
        for (const Gravacao &g : gravacoes)
            grava(g);
        trabalho->confirma();
    };
    layout::ImprimeListaComSetup(F, P, [&base](const QString &binds) { return sqlNotas(base, binds); }, t);
}

// The note under its new number with series "1", its titles renumbered, the company's counter.
void Vescadura::numera(const Gravacao &g)
{
    TQuery *w = F->Q_Atualiza_Nota;
    w->Close();
    w->ParamByName(QStringLiteral("nota"))->SetAsFloat(g.numero);
    w->ParamByName(QStringLiteral("empresa"))->SetAsFloat(g.empresa);
    w->ParamByName(QStringLiteral("sequencial_pedido"))->SetAsFloat(g.pedido);
    w->ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsFloat(g.nota);
    w->ExecSQL();
}

void Vescadura::grava(const Gravacao &g)
{
    // The note printed (series "U" under controlled forms) and each product movement its order's
    // batches name carrying the form number.
    auto b = NovaConsulta(QStringLiteral("BEGIN /*PRG #6467*/\n"
                                         "UPDATE NOVRA_MAT.NOTA_SAIDA SET SITUACAO = 'I'%1 WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida;\n"
                                         "UPDATE NOVRA_VEN.CONTA_CORRENTE_PRODUTO SET DOCUMENTO = :nota_saida\n"
                                         " WHERE SEQUENCIAL_CONTA_CORRENTE IN (SELECT L.SEQUENCIAL_CONTA_CORRENTE FROM NOVRA_VEN.ITEM_PEDIDO_LOTE L\n"
                                         "                                       JOIN NOVRA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO\n"
                                         "                                       JOIN NOVRA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO\n"
                                         "                                      WHERE NS.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida);\n"
                                         "END;")
                              .arg(F->controla_formulario == 0 ? QString() : QStringLiteral(", SERIE = 'U'")));
    b->ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsFloat(g.nota);
    b->ParamByName(QStringLiteral("nota_saida"))->SetAsFloat(g.numero);
    b->ExecSQL();
}

void Vescadura::nota()
{
    estimativa = 0;
    contadas = naPagina = 0;
    trazido = pendente = false;
    total = 0;
    documento = layout::DocumentoCnpjCpf(s("TIPO_PESSOA") == QLatin1String("J"), s("CGC_CLIENTE"));
    TQuery *it = F->Q_Item_Pedido;
    it->Close();
    it->ParamByName(QStringLiteral("SEQ_NOTA"))->SetAsFloat(d("SEQUENCIAL_NOTA_SAIDA"));
    it->Open();
    for (it->First(); !it->Eof(); it->Next())
        estimativa += linhasDaLinha(it);
    cabecalho();
    titulos();
    itens();
    observacoes();
    totais();
}

void Vescadura::cabecalho()
{
    P->Imp(2, 63, QStringLiteral("XX"));
    P->Imp(7, 2, s("DESCRICAO_NATUREZA_OPERACAO"));
    P->Imp(7, 34, s("CODIGO_NATUREZA_OPERACAO"));
    P->Imp(10, 2, s("RAZAO_SOCIAL_CLIENTE"));
    P->Imp(10, 64, documento);
    P->Imp(10, 87, data(n("DATA_EMISSAO")));
    P->Imp(12, 2, s("ENDERECO_CLIENTE"));
    P->Imp(12, 48, s("BAIRRO_CLIENTE"));
    P->Imp(12, 73, s("CEP_CLIENTE"));
    P->Imp(12, 87, data(n("DATA_SAIDA")));
    P->Imp(14, 2, s("CIDADE_CLIENTE"));
    P->Imp(14, 60, s("UF_CLIENTE"));
    P->Imp(14, 64, s("INSCRICAO_ESTADUAL_CLIENTE"));
}

// The factor of the bills' values: 1 for the real, else the index's value on the issue date; 1
// too for bills without an index or an index without a value, which would otherwise print zero.
double Vescadura::multiplicador()
{
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #6467*/ NOVRA_FIN.VALOR_INDICE(T.CODIGO_INDICE, :p_data_base) VALOR_INDICE, IND.DESCRICAO\n"
                                         "  FROM NOVRA_MAT.NOTA_SAIDA NS\n"
                                         "  JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
                                         "  JOIN NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER RT ON RT.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\n"
                                         "  JOIN NOVRA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = RT.SEQUENCIAL_TITULO_RECEBER\n"
                                         "  JOIN NOVRA_FIN.INDICE IND ON IND.CODIGO_INDICE = T.CODIGO_INDICE\n"
                                         " WHERE NS.SEQUENCIAL_NOTA_SAIDA = :p_sequencial_nota_saida\n"
                                         " ORDER BY T.NUMERO_TITULO"));
    q->ParamByName(QStringLiteral("p_sequencial_nota_saida"))->SetAsFloat(d("SEQUENCIAL_NOTA_SAIDA"));
    q->ParamByName(QStringLiteral("p_data_base"))->SetAsDateTime(n("DATA_EMISSAO")->AsDateTime());
    q->Open();
    if (q->IsEmpty() || q->FieldByName(QStringLiteral("DESCRICAO"))->AsString().toUpper() == QLatin1String("REAL") ||
        q->FieldByName(QStringLiteral("VALOR_INDICE"))->IsNull())
        return 1;
    return q->FieldByName(QStringLiteral("VALOR_INDICE"))->AsFloat();
}

// The first four bills, in two columns of two lines.
void Vescadura::titulos()
{
    TQuery *t = F->Q_TituloNota;
    t->Close();
    t->ParamByName(QStringLiteral("Sequencial_Nota_Saida"))->SetAsFloat(d("SEQUENCIAL_NOTA_SAIDA"));
    t->Open();
    const double fator = multiplicador();
    struct Posicao {
        int linha, numero, vencimento, valor, largura;
    };
    const Posicao pos[4] = {{17, 2, 17, 31, 15}, {18, 2, 17, 31, 15}, {17, 50, 65, 78, 21}, {18, 50, 65, 78, 21}};
    int i = 0;
    for (t->First(); !t->Eof() && i < 4; t->Next(), ++i) {
        const Posicao &p = pos[i];
        P->Imp(p.linha, p.numero, t->FieldByName(QStringLiteral("numero_titulo"))->AsString());
        P->Imp(p.linha, p.vencimento, t->FieldByName(QStringLiteral("vencimento"))->AsString());
        P->Imp(p.linha, p.valor, AlinhaDireita(FormatFloat(kMoeda, t->FieldByName(QStringLiteral("valor_parcela"))->AsFloat() * fator), p.largura));
    }
    t->Close();
}

// The rows from line 21. A form holds 16 lines of rows (15 after a brought-forward line); it turns
// only while lines remain and before a row that would not fit, so the carried total always turns
// the form and no row runs below the item area. Text rows count a line, print nothing and leave
// the print line where it is.
void Vescadura::itens()
{
    TQuery *it = F->Q_Item_Pedido;
    linha = kPrimeiraLinha;
    const TFonteSet comp17(TFonte::comp17);
    for (it->First(); !it->Eof(); it->Next()) {
        const int ocupa = linhasDaLinha(it);
        if (naPagina > 0 && naPagina + ocupa > kCapacidade - (trazido ? 1 : 0))
            mudaPagina();
        if (pendente && total > 0) {
            P->Imp(linha, 1, QStringLiteral("DE TRANSPORTE .....  ") + FormatFloat(kMoeda, total));
            trazido = true;
            pendente = false;
            ++linha;
        }
        auto f = [it](const char *c) { return it->FieldByName(QString::fromLatin1(c)); };
        ++naPagina;
        ++contadas;
        if (f("Id_Item_Saida_Produto")->AsFloat() != 0) {
            P->Imp(linha, 2, f("CODIGO_PRODUTO")->AsString());
            P->ImpF(linha, 8, f("NOME_PRODUTO")->AsString().left(25) + QLatin1Char('/') + f("NOME_LINHA")->AsString().left(20), comp17);
            P->Imp(linha, 48, f("CODIGO_SITUACAO_TRIBUTARIA")->AsString());
            P->Imp(linha, 52, f("CODIGO_UNIDADE_MEDIDA")->AsString());
            P->Imp(linha, 55, AlinhaDireita(FormatFloat(QStringLiteral(",0.00"), f("QUANTIDADE")->AsFloat()), 6));
            P->Imp(linha, 65, AlinhaDireita(FormatFloat(QStringLiteral("#,##0.000000"), f("VALOR_UNITARIO")->AsFloat()), 12));
            P->Imp(linha, 79, AlinhaDireita(FormatFloat(QStringLiteral("##,###,##0.00#"), f("VALOR_TOTAL_PRODUTO")->AsFloat()), 14));
                    // The rate's blanks would cover the total's last digit, which ends on the rate's first column.
            layout::ImpAlinhadoDireita(P, linha, 92, layout::TextoAliquota(f("ALIQUOTA_ICMS")), 5);
            ++linha;
            if (!f("OBSERVACAO_PRODUTO")->IsNull()) {
                const QString obs = f("OBSERVACAO_PRODUTO")->AsString();
                P->ImpF(linha++, 7, obs.left(55), comp17);
                if (obs.size() > 55)
                    P->ImpF(linha++, 7, obs.mid(55, 120), comp17);
                naPagina += ocupa - 1;
                contadas += ocupa - 1;
            }
            total += f("VALOR_TOTAL_PRODUTO")->AsFloat();
        }
        if (naPagina >= kCapacidade - (trazido ? 1 : 0) && contadas < estimativa)
            mudaPagina();
    }
}

// The carried total under the form's last row, its totals area masked, the next form's header.
void Vescadura::mudaPagina()
{
    pendente = true;
    ++linha;
    P->Imp(linha, 28, QStringLiteral("A TRANSPORTAR....    ") + FormatFloat(QStringLiteral("##,###,##0.00"), total));
    const QString seis(6, QLatin1Char('*'));
    for (int l : {42, 44})
        for (int c : {8, 24, 50, 70, 82})
            P->Imp(l, c, seis);
    const struct {
        int linha, coluna, largura;
    } mascara[] = {{47, 4, 16}, {47, 58, 2}, {47, 60, 8}, {47, 75, 3}, {49, 4, 16}, {49, 48, 16},
                   {49, 71, 3}, {49, 75, 9}, {51, 10, 3}, {51, 20, 5}, {51, 72, 7}, {51, 85, 7}};
    for (const auto &m : mascara)
        P->Imp(m.linha, m.coluna, QString(m.largura, QLatin1Char('*')));
    pedidoERegistro();
    P->Novapagina();
    cabecalho();
    linha = kLinhaContinua;
    naPagina = 0;
}

void Vescadura::pedidoERegistro()
{
    P->Imp(39, 8, QStringLiteral("Nr. Pedido: ") + s("NUMERO_PEDIDO"));
    P->Imp(40, 78, sys::setting(QStringLiteral("vescadura/inscricao")).toString().trimmed());
}

// One observation a line from line 34, below the rows when they reach it, down to the page's last
// line.
void Vescadura::observacoes()
{
    TQuery *o = F->Q_Obs_Vesca;
    o->Close();
    o->ParamByName(QStringLiteral("SEQ_NOTA"))->SetAsFloat(d("SEQUENCIAL_NOTA_SAIDA"));
    o->Open();
    int l = std::max(kLinhaObservacao, linha - 1);
    for (o->First(); !o->Eof() && l < P->TamanhoQteLinhas; o->Next())
        P->Imp(++l, 2, JuntaLinhas(o->FieldByName(QStringLiteral("OBSERVACAO"))->AsString()));
}

void Vescadura::totais()
{
    pedidoERegistro();
    P->Imp(42, 3, FormatFloat(kMoeda, d("BASE_ICMS")));
    P->Imp(42, 22, FormatFloat(kMoeda, d("IMPOSTO_ICMS")));
    P->Imp(42, 50, QStringLiteral("0,00"));
    P->Imp(42, 70, QStringLiteral("0,00"));
    P->Imp(42, 82, FormatFloat(kMoeda, d("TOTAL_PRODUTOS")));
    P->Imp(44, 3, FormatFloat(kMoeda, d("FRETE")));
    for (int c : {22, 50, 70})
        P->Imp(44, c, QStringLiteral("0,00"));
    P->Imp(44, 82, FormatFloat(kMoeda, d("VALOR_TOTAL")));
    const TFonteSet comp17(TFonte::comp17);
    P->ImpF(47, 4, s("TRANSPORTATORA_E_MOTORISTA"), comp17);
    P->Imp(47, 58, s("TIPO_FRETE"));
    P->Imp(47, 60, s("PLACA_VEICULO"));
    P->Imp(47, 75, layout::DocumentoEntidadeTransportadora(kTag, n("SEQUENCIAL_TRANSPORTADORA"), s("CGC_TRANSPORTADORA")));
    P->Imp(49, 4, s("ENDERECO_TRANSPORTADORA"));
    P->Imp(49, 48, s("CIDADE_TRANSPORTADORA"));
    P->Imp(49, 71, s("UF_TRANSPORTADORA"));
    P->Imp(49, 75, s("INSCRICAO_ESTADUAL_TRANSP"));
    P->Imp(51, 10, s("QUANTIDADE_VOLUMES"));
    P->Imp(51, 20, s("ESPECIE_VOLUMES"));
    P->Imp(51, 72, AlinhaDireita(FormatFloat(QStringLiteral("#,##0.000"), d("PESO_BRUTO")), 9));
    P->Imp(51, 85, AlinhaDireita(FormatFloat(QStringLiteral("#,##0.000"), d("PESO_LIQUIDO")), 9));
    // The handling and empty-packaging declaration, the return site from the installation: six
    // pieces of 60 and one of 40, one a line; the order's note observation after it on line 54.
    const QStringList declaracao = layout::DeclaracaoEmbalagemVescadura();
    for (int k = 0; k < int(declaracao.size()); ++k)
        P->ImpF(53 + k, 2, TiraAcentos(declaracao[k]), comp17);
    P->Imp(54, 10, JuntaLinhas(s("OBSERVACAO_NOTA")));
}

}  // namespace

void ImpressaoNotaSaidaVescadura(TF_Nota_Faturada **F) { Vescadura(*F).executa(); }

NOVRA_EXPORT void ex_impressao_nota_saida_vescadura(void *F) { ImpressaoNotaSaidaVescadura(static_cast<TF_Nota_Faturada **>(F)); }
