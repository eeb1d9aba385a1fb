#include "layouts/U_ImpressaoNotaAvulsaTuvalco.h"

namespace layout {

// What the forms share: the page, the numbering, one item list and its continuation.
FormularioAvulso FormularioTuvalcoBase(int colunas)
{
    FormularioAvulso f;
    f.linhas = 66;
    f.colunas = colunas;
    f.pitch = TFonteTamanho::S12cpp;
    f.confirmacao = Confirmacao::Dialogo;
    f.dialogoAntesDasNotas = true;
    f.trabalhoPorNota = true;
    f.numeroNota = NumeroNota::Alocado;
    f.naturezaComCodigo = false;
    f.operacaoComPonto = false;
    f.nomeComCodigo = false;
    f.estrangeiroIsento = false;
    f.inscricaoFormatada = true;
    f.itens = Itens::Lista;
    f.freteSoFob = false;
    f.pedacoAdicionais = 42;
    f.pecasAdicionais = 4;
    f.observacoesFixas = {34, 7};
    f.numeroRodape = {61, 86};
    return f;
}

void PosicoesTuvalco(FormularioAvulso &f, const Pos (&totais)[NTotais], const Pos (&transporte)[NTransporte])
{
    for (int i = 0; i < NTotais; ++i)
        f.totais[i] = totais[i];
    for (int i = 0; i < NTransporte; ++i)
        f.transporte[i] = transporte[i];
    // A page that continues covers its totals, carrier and volumes with asterisks.
    for (int i = 0; i < NTotais; ++i)
        f.mascarasLista.push_back({totais[i].linha, totais[i].coluna, 6});
    const int vezes[NTransporte] = {16, 2, 8, 8, 16, 16, 3, 9, 3, 5, 7, 7};
    for (int i = 0; i < NTransporte; ++i)
        f.mascarasLista.push_back({transporte[i].linha, transporte[i].coluna, vezes[i]});
}

FormularioAvulso FormularioTuvalco()
{
    FormularioAvulso f = FormularioTuvalcoBase(96);
    f.tag = QStringLiteral("TUVALCO");
    f.pulaMilhao = true;
    f.impressaoNumero = ImpressaoNumero::SeisUltimos;
    f.fonteCabecalho = TFonte::normal;
    f.marca = {3, 60};
    f.numero = {3, 86};
    f.natureza = {8, 2};
    f.corteNatureza = 25;
    f.naturezaComCodigo = true;
    f.operacao = {8, 30};
    f.nome = {11, 2};
    f.documento = {11, 62};
    f.emissao = {11, 85};
    f.endereco = {13, 2};
    f.bairro = {13, 53};
    f.cep = {13, 73};
    f.saida = {13, 85};
    f.horaSaida = {14, 86};
    f.cidade = {15, 2};
    f.fone = {15, 38};
    f.uf = {15, 57};
    f.inscricao = {15, 62};
    f.linhaItens = 19;
    f.capacidade = 14;
    f.linhaContinuacaoLista = 18;
    f.fonteItens = TFonte::comp12;
    f.fonteBlocos = TFonte::normal;
    f.corteCidadeTransp = 18;
    f.adicionais = {53, 1};
    f.fonteAdicionais = TFonte::comp12;
    PosicoesTuvalco(f, {{41, 8}, {41, 24}, {41, 50}, {41, 70}, {41, 82}, {43, 8}, {43, 24}, {43, 50}, {43, 70}, {43, 82}},
             {{46, 2}, {46, 56}, {46, 59}, {46, 75}, {48, 2}, {48, 48}, {48, 71}, {48, 75}, {50, 10}, {50, 20}, {50, 67}, {50, 84}});
    return f;
}

FormularioAvulso FormularioTuvalcoNorte()
{
    FormularioAvulso f = FormularioTuvalcoBase(166);
    f.tag = QStringLiteral("TUVALCONORTE");
    f.impressaoNumero = ImpressaoNumero::Mascara;
    f.marca = {2, 61};
    f.numero = {2, 88};
    f.natureza = {7, 2};
    f.corteNatureza = 28;
    f.operacao = {7, 31};
    f.nome = {10, 2};
    f.documento = {10, 62};
    f.emissao = {10, 86};
    f.endereco = {12, 2};
    f.bairro = {12, 53};
    f.cep = {12, 73};
    f.saida = {12, 86};
    f.horaSaida = {14, 86};
    f.cidade = {14, 2};
    f.fone = {14, 37};
    f.uf = {14, 57};
    f.inscricao = {14, 62};
    f.linhaItens = 22;
    f.capacidade = 11;
    f.linhaContinuacaoLista = 21;
    f.adicionais = {53, 2};
    PosicoesTuvalco(f, {{40, 14}, {40, 30}, {40, 55}, {40, 70}, {40, 82}, {42, 14}, {42, 30}, {42, 55}, {42, 70}, {42, 82}},
             {{45, 4}, {45, 57}, {45, 59}, {45, 75}, {47, 4}, {47, 48}, {47, 70}, {47, 75}, {49, 10}, {49, 20}, {49, 67}, {49, 84}});
    return f;
}

}  // namespace layout

void ImpressaoNotaAvulsaTuvalco(QObject *dono, TRDprint *impressora) { layout::ImprimeNotasAvulsas(dono, impressora, layout::FormularioTuvalco()); }
void ImpressaoNotaAvulsaTuvalcoNorte(QObject *dono, TRDprint *impressora)
{
    layout::ImprimeNotasAvulsas(dono, impressora, layout::FormularioTuvalcoNorte());
}

NOVRA_LEIAUTE_EXPORTADO(ex_impressao_nota_avulsa_tuvalco, ImpressaoNotaAvulsaTuvalco)
NOVRA_LEIAUTE_EXPORTADO(ex_impressao_nota_avulsa_tuvalconorte, ImpressaoNotaAvulsaTuvalcoNorte)
